/*
 * Turns ABC text into sound through two outside programs, which hand files on through the scratch
 * folder. playTune builds on renderTune and reads again the tune.mid that it left there, to learn
 * how long the loop is. The file names are fixed, so two tunes must not use one scratch folder at
 * the same time.
 */
#include "bake/sound/tune.h"

#include "bake/files.h"
#include "bake/process.h"
#include "bake/sound/midi.h"
#include "bake/source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace bw::bake {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double kSilence = 1e-4;

/// abc2midi exits with 0 whatever it thinks, and says `Warning in line-char 18-5 : Bar 3 has ...`.
void failOnComplaint(const fs::path& file, const std::string& output) {
    constexpr std::string_view kPlace = " in line-char ";
    for (const std::string& complaint : splitAt(output, '\n')) {
        if (!complaint.starts_with("Warning") && !complaint.starts_with("Error")) continue;
        int line = 1;
        // `18-5` gives 18, since from_chars stops at the dash. Without a place, `line` stays 1.
        if (const auto at = complaint.find(kPlace); at != std::string::npos) {
            std::from_chars(complaint.data() + at + kPlace.size(), complaint.data() + complaint.size(), line);
        }
        throw SourceError(file, std::max(line, 1),
                          std::string(trimmed(complaint.substr(complaint.find(':') + 1))));
    }
}

/// fluidsynth's commands for the room in which all tunes are played.
std::string concertHall() {
    constexpr int kChannels = 16;
    constexpr int kDrumChannel = 9;
    // With the reset on, the player would clear the synth as it starts, and the cc values sent
    // below would be lost.
    std::string commands = "set player.reset-synth 0\n"
                           "set synth.chorus.active 0\n"
                           "set synth.reverb.room-size 0.6\n"
                           "set synth.reverb.damp 0.4\n"
                           "set synth.reverb.width 0.9\n"
                           "set synth.reverb.level 0.7\n";
    for (int channel = 0; channel < kChannels; ++channel) {
        // Controller 91 is the reverb send. The drums, on channel 9 counted from 0, get less of
        // it.
        commands += fmt::format("cc {} 91 {}\n", channel, channel == kDrumChannel ? 40 : 90);
    }
    return commands;
}

}  // namespace

Wave renderTune(const fs::path& file, const fs::path& scratch) {
    const fs::path midi = scratch / "tune.mid";
    const fs::path commands = scratch / "hall.txt";
    const fs::path raw = scratch / "tune.f32";

    // A tune.mid left by an earlier tune would pass the check for its existence below.
    fs::remove(midi);
    const ProgramResult reading = tryProgram({"abc2midi", file, "-o", midi});
    // Comes before the look at the status, so that abc2midi's own words win over the general
    // message.
    failOnComplaint(file, reading.output);
    if (reading.status != 0 || !fs::exists(midi))
        throw SourceError(file, 1, "no tune: it must begin with X:1");

    // fluidsynth would take any other sound font that it finds, and say nothing.
    if (!fs::exists(kSoundFont))
        throw std::runtime_error(fmt::format("no {} (scripts/setup installs it)", kSoundFont));
    writeFile(commands, concertHall());
    runProgram({"fluidsynth", "-niq", "-f", commands, "-r", std::to_string(kSampleRate), "-T", "raw", "-O",
                "float", "-F", raw, kSoundFont, midi});
    return readRawWave(raw, 2);
}

Wave playTune(const fs::path& file, Ending ending, const fs::path& scratch) {
    Wave wave = renderTune(file, scratch);
    // Must come before levelling: the loudness of pure silence is minus infinity, and the gain
    // would be infinite.
    if (peak(wave) < kSilence) throw SourceError(file, 1, "the tune is silent");
    // Folding comes before levelling, as the tail that is mixed in changes both loudness and peak.
    if (ending == Ending::loops) foldIntoLoop(wave, framesIn(midiSeconds(readFile(scratch / "tune.mid"))));
    amplify(wave, kTuneLoudness - meanLoudness(wave));
    return wave;
}

}  // namespace bw::bake
