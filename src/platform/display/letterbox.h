/// Where the content area lies on a screen: as large as fits, centred, with bars on two sides.
#pragma once

#include "platform/base/geometry.h"

namespace bw {

class DrawList;
class Stage;

/// From content units to the screen's.
Transform letterbox(Size content, PixelSize screen);

/// Starts the list anew with the whole stage as that screen shows it.
void drawStage(DrawList& list, const Stage& stage, PixelSize screen);

}  // namespace bw
