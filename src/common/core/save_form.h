/// A save as text: one flat JSON object, a member a line.
#pragma once

#include "common/core/value.h"

#include <map>

namespace bw {

using SaveTable = std::map<std::string, Value, std::less<>>;

/// Set to true at a game's first start, before anything of play is written, and kept for the life of the
/// install.
inline constexpr std::string_view kFirstRunMark = "settings.inited";

std::optional<Value> valueIn(const SaveTable& table, std::string_view key);

std::string encodeSave(const SaveTable& table, std::string_view between = ",\r\n");

/// Takes the plain and the scrambled form. Nothing unless it is a JSON object; members that are no flag,
/// number or text are dropped.
std::optional<SaveTable> decodeSave(std::string bytes);

/// Whether a table is a save that this game wrote: every one carries the device's key, as a text, and a
/// finite save counter. An object that merely decodes, `{}` or one of nulls, is none.
bool isSave(const SaveTable& table);

/// Whether a table is a save that this game sends to the cloud: a save past its first start, as every
/// one is by the time the player can log in. A key and a counter alone make none.
bool isSentSave(const SaveTable& table);

}  // namespace bw
