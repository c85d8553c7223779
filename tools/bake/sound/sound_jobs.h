/// Tunes become `audio/m_NAME.mp3`, and effects `audio/s_NAME.mp3`.
#pragma once

#include "bake/job.h"

namespace bw::bake {

std::vector<Job> soundJobs(const fs::path& assets);

}  // namespace bw::bake
