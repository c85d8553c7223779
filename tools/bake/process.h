/// Runs the programs that baking leans on: abc2midi, fluidsynth, ffmpeg.
#pragma once

#include <string>
#include <vector>

namespace bw::bake {

struct ProgramResult {
    int status = 0;      ///< The exit code, or 128 plus the number of the signal that ended it.
    std::string output;  ///< Its standard output.
    std::string errors;  ///< Its standard error.
};

/// Runs `command` (the program, found on the PATH, then its arguments) without a shell and waits for it.
/// Its standard input is empty. Safe on any thread. Throws only when the program cannot be started.
ProgramResult tryProgram(const std::vector<std::string>& command);

/// Like `tryProgram`, but gives the standard output, and throws with the program's own words when it fails.
std::string runProgram(const std::vector<std::string>& command);

}  // namespace bw::bake
