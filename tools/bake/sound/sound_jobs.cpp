/*
 * Lists a baking job for each tune and effect file, and holds the functions that those jobs run.
 */
#include "bake/sound/sound_jobs.h"

#include "bake/files.h"
#include "bake/sound/synth.h"
#include "bake/sound/tune.h"

namespace bw::bake {
namespace {

void bakeTune(const fs::path& file, const fs::path& out, const fs::path& scratch) {
    const fs::path mp3 = out / "audio" / ("m_" + file.stem().string() + ".mp3");
    writeMp3s({{mp3, playTune(file, Ending::loops, scratch)}}, scratch);
}

// Reads and synthesises the whole file before anything is encoded, so a mistake in a later sound
// stops the job before any MP3 is written.
void bakeEffects(const fs::path& file, const fs::path& out, const fs::path& scratch) {
    std::vector<Recording> recordings;
    for (const Effect& effect : readEffects(file)) {
        recordings.push_back({out / "audio" / ("s_" + effect.name + ".mp3"), synthesise(effect)});
    }
    writeMp3s(recordings, scratch);
}

}  // namespace

std::vector<Job> soundJobs(const fs::path& assets) {
    std::vector<Job> jobs;
    for (const fs::path& file : filesUnder(assets / "sound/music", ".abc")) {
        // The job keeps its own copy of `file`; the runner supplies the two folders. The relative
        // name keeps the digest independent of where the assets lie.
        jobs.push_back({file.lexically_relative(assets), {file}, std::bind_front(bakeTune, file)});
    }
    for (const fs::path& file : filesUnder(assets / "sound/effects", ".txt")) {
        jobs.push_back({file.lexically_relative(assets), {file}, std::bind_front(bakeEffects, file)});
    }
    return jobs;
}

}  // namespace bw::bake
