/// Layouts are checked, and lose their comments and blanks.
#pragma once

#include "bake/job.h"

namespace bw::bake {

/// `folder` is where the layouts that it nests are looked for.
std::string compactLayout(const fs::path& file, const fs::path& folder);

std::vector<Job> layoutJobs(const fs::path& assets);

}  // namespace bw::bake
