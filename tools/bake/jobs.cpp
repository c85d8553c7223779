/*
 * Collects the jobs of each kind into one list, and gives each job the string that stands for the
 * code it runs.
 */
#include "bake/jobs.h"

#include "bake/art/art_jobs.h"
#include "bake/code_digests.h"
#include "bake/data/layouts.h"
#include "bake/data/tables.h"
#include "bake/data/texts.h"
#include "bake/sound/sound_jobs.h"
#include "bake/video/video_jobs.h"

namespace bw::bake {

std::vector<Job> allJobs(const fs::path& assets) {
    // Read once and shared as const by pointer, so that it lives as long as any job that holds it.
    const auto art = std::make_shared<const Library>(readLibrary(assets / "art"));
    std::vector<Job> all;
    const auto add = [&](std::vector<Job> jobs, const char* code) {
        for (Job& job : jobs) {
            job.code = code;
            all.push_back(std::move(job));
        }
    };
    // The slowest first, so that the threads end together.
    add(videoJobs(assets, art), kAllCode);
    add(soundJobs(assets), kSoundCode);
    add(artJobs(art), kAllCode);
    add(tableJobs(assets, art), kAllCode);
    add(layoutJobs(assets), kAllCode);
    add(textJobs(assets), kAllCode);
    return all;
}

}  // namespace bw::bake
