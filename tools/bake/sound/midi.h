/// The one thing that we need to know of a MIDI file.
#pragma once

#include <string_view>

namespace bw::bake {

/// How long the file plays, to the nearest sixteenth note: abc2midi ends a track a few
/// ticks late, and a loop with those in it would stumble.
double midiSeconds(std::string_view bytes);

}  // namespace bw::bake
