/// The unit of baking: a few sources in, a few resource files out.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bw::bake {

namespace fs = std::filesystem;

/// A mistake in a source. Reads `assets/art/doll.txt:12: no ramp "stel"`.
class SourceError : public std::runtime_error {
public:
    SourceError(const fs::path& file, int line, const std::string& problem);
};

/// Jobs run side by side, so one shares nothing that it changes, and the same sources give the same bytes.
struct Job {
    std::string name;               ///< Unique, and the same from run to run: `sound/click`.
    std::vector<fs::path> sources;  ///< The job runs again when one of these has changed.

    /// Writes its files under `out`, an empty folder that stands for `res/`. They reach `res/` only if
    /// it returns. `scratch` is another empty folder, for whatever lies between.
    std::function<void(const fs::path& out, const fs::path& scratch)> run;

    std::string code;  ///< Stands for the code that `run` runs: the job runs again when it has changed.
};

}  // namespace bw::bake
