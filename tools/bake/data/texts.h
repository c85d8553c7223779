/// The game's texts, written in English and Simplified Chinese side by side, become one file a language.
#pragma once

#include "bake/job.h"

namespace bw::bake {

std::vector<Job> textJobs(const fs::path& assets);

}  // namespace bw::bake
