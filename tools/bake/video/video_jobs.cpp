/*
 * Makes a job for each storyboard text under the assets' video folder: the text is parsed while
 * the list is built, the film painted and encoded only when the job runs.
 */
#include "bake/video/video_jobs.h"

#include "bake/files.h"
#include "bake/sound/tune.h"
#include "bake/video/encoder.h"
#include "bake/video/film.h"

namespace bw::bake {

std::vector<Job> videoJobs(const fs::path& assets, const std::shared_ptr<const Library>& library) {
    std::vector<Job> jobs;
    for (const fs::path& file : filesUnder(assets / "video", ".txt")) {
        const Storyboard board = readStoryboard(file, assets);
        std::vector<fs::path> sources = artFilesOf(board, *library);
        sources.push_back(file);
        if (board.music) sources.push_back(*board.music);

        const std::string name = "video/" + file.stem().string();
        // The job outlives this pass of the loop, so it copies the board, the name and the shared
        // pointer that keeps the library alive.
        jobs.push_back(
            {name, sources, [=](const fs::path& out, const fs::path& scratch) {
                 const Film film(board, *library);
                 writeMp4(out / (name + ".mp4"),
                          {.frames = film.frames(),
                           .zoom = board.zoom,
                           .paintFrame = [&](int frame) { return film.paintFrame(frame); },
                           .sound = board.music ? playTune(*board.music, Ending::ringsOut, scratch) : Wave{}},
                          scratch);
             }});
    }
    return jobs;
}

}  // namespace bw::bake
