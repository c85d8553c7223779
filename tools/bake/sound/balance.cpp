#include "bake/sound/balance.h"

#include "bake/files.h"
#include "bake/sound/tune.h"
#include "bake/source.h"

#include <fmt/core.h>

#include <functional>

namespace bw::bake {
namespace {

constexpr double kSilent = -70;

using Lines = std::vector<std::string>;

/// The lines before the first voice, and each voice's lines from its `V:` on.
struct Score {
    Lines head;
    std::vector<Lines> voices;
};

Score readScore(const fs::path& file) {
    Score score;
    for (const std::string& line : splitAt(readFile(file), '\n')) {
        if (line.starts_with("V:")) score.voices.emplace_back();
        (score.voices.empty() ? score.head : score.voices.back()).push_back(line);
    }
    if (score.voices.empty()) score.voices.push_back({"V:1"});
    return score;
}

/// The first voice with only one of its three parts left sounding.
Lines firstVoiceWith(const Lines& voice, bool notes, bool chords, bool drums) {
    Lines kept;
    for (const std::string& line : voice) {
        if (!notes && line.starts_with("%%MIDI control 7 ")) {
            kept.push_back("%%MIDI control 7 0");
        } else if (!chords && line.starts_with("%%MIDI gchord")) {
            kept.push_back("%%MIDI gchordoff");
        } else if (!drums && line.starts_with("%%MIDI drumon")) {
            kept.push_back("%%MIDI drumoff");
        } else {
            kept.push_back(line);
        }
        if (kept.size() == 1) {  // after the `V:` line, before any note
            if (!notes) kept.push_back("%%MIDI control 7 0");
            if (!chords) kept.push_back("%%MIDI gchordoff");
            if (!drums) kept.push_back("%%MIDI drumoff");
        }
    }
    return kept;
}

double loudnessOf(const Score& score, const Lines& voice, const fs::path& scratch) {
    const fs::path alone = scratch / "alone.abc";
    std::string text;
    for (const Lines* lines : {&score.head, &voice})
        for (const std::string& line : *lines) text += line + '\n';
    writeFile(alone, text);
    return gatedLoudness(renderTune(alone, scratch));
}

}  // namespace

std::vector<PartLevel> measureBalance(const fs::path& tune, const fs::path& scratch) {
    playTune(tune, Ending::loops, scratch);  // a mistake is reported against the tune's own lines
    const Score score = readScore(tune);
    const Lines& first = score.voices.front();

    std::vector<std::pair<std::string, double>> parts = {
        {"melody", loudnessOf(score, firstVoiceWith(first, true, false, false), scratch)},
        {"chords", loudnessOf(score, firstVoiceWith(first, false, true, false), scratch)},
        {"drums", loudnessOf(score, firstVoiceWith(first, false, false, true), scratch)},
    };
    for (std::size_t n = 1; n < score.voices.size(); ++n) {
        // Alone, it is the first voice: abc2midi finds fault with a first voice that is empty.
        Lines voice = score.voices[n];
        const std::string& label = voice.front();
        voice.front() = "V:1" + label.substr(std::min(label.find_first_of(" \t"), label.size()));
        parts.emplace_back(fmt::format("voice {}", n + 1), loudnessOf(score, voice, scratch));
    }

    const double melody = parts.front().second;
    std::vector<PartLevel> levels;
    for (const auto& [part, loudness] : parts) {
        if (loudness > kSilent) levels.push_back({part, loudness - melody});
    }
    return levels;
}

}  // namespace bw::bake
