/// Pictures of the display, drawn without a window. `savePng` writes them to a file.
#pragma once

#include "platform/display/stage.h"
#include "platform/display/texture.h"

namespace bw {

/// What a screen of that size shows, black bars included.
Bitmap captureScreen(const Stage& stage, PixelSize screen);

/// The node alone, on nothing, cut to its `contentBounds`, with `pixelScale` pixels to a content unit.
Bitmap captureNode(const Node& node, double pixelScale);

}  // namespace bw
