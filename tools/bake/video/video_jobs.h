/// Storyboards become `video/NAME.mp4`.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

std::vector<Job> videoJobs(const fs::path& assets, const std::shared_ptr<const Library>& library);

}  // namespace bw::bake
