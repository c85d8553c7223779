/// Everything there is to bake.
#pragma once

#include "bake/job.h"

namespace bw::bake {

/// Throws `SourceError` for a mistake that keeps it from telling what the jobs are.
std::vector<Job> allJobs(const fs::path& assets);

}  // namespace bw::bake
