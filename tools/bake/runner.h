/// Runs the jobs whose results are not at hand, and brings the resource folder up to date.
///
/// Results are cached under a digest of the job's name, code and sources, so any number of build folders
/// can share one cache, and going back to an earlier source costs nothing.
#pragma once

#include "bake/job.h"

namespace bw::bake {

struct RunOptions {
    fs::path out;    ///< `res/`. The list of what was put there is kept beside it, in `res.files`.
    fs::path cache;  ///< Results that nobody has used for a few days are dropped from it.
    unsigned threads = 1;
};

struct RunReport {
    std::vector<std::string> ran;     ///< The names of the jobs that had to run.
    std::vector<std::string> errors;  ///< With any of these, the resource folder is left as it was.
};

RunReport runJobs(const std::vector<Job>& jobs, const RunOptions& options);

}  // namespace bw::bake
