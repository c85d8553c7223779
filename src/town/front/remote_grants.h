/// What the maker's server may leave in the cloud copy for a player: "gems:50|name:Ann", base properties and
/// what they receive.
#pragma once

namespace bw {

class MgrGame;
class MgrSettings;

/// Adds each number to its number property and gives the others their text, held to the bounds that a
/// start holds the save to (a purse of 0 or more, a level and a stage that there are), then forgets the
/// grants; all in one write. A name that is no base property, and a number property's grant that is no
/// number, are skipped.
void applyRemoteGrants(MgrGame& game, MgrSettings& store);

}  // namespace bw
