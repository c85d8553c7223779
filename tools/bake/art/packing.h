/// Many pictures on one image.
#pragma once

#include "bake/paint/canvas.h"

namespace bw::bake {

struct Packing {
    Canvas image;
    std::vector<Box> places;  ///< Where each picture lies on the image, in the order given.
};

/// Each picture's edge is repeated once around it, so that scaling shows neither seams nor neighbours.
Packing pack(const std::vector<Canvas>& pictures);

}  // namespace bw::bake
