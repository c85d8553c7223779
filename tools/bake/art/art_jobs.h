/// The jobs that bake images, the icon atlas, sprites and fonts.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

std::vector<Job> artJobs(const std::shared_ptr<const Library>& library);

}  // namespace bw::bake
