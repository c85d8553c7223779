/// Where the content area lies on a screen: as large as fits, centred, with bars on two sides.
#pragma once

#include "platform/base/geometry.h"

namespace bw {

class DrawList;
class Stage;

/// From content units to the screen's.
Transform letterbox(Size content, PixelSize screen);

/// From where the desktop puts the mouse, in points of `density` pixels each, to content units.
Transform pointerToContent(Size content, PixelSize screen, double density);

/// Starts the list anew with the whole stage as that screen shows it.
void drawStage(DrawList& list, const Stage& stage, PixelSize screen);

}  // namespace bw
