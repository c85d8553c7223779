/// A save as text: one flat JSON object, a member a line.
#pragma once

#include "common/core/value.h"

#include <map>

namespace bw {

using SaveTable = std::map<std::string, Value, std::less<>>;

std::optional<Value> valueIn(const SaveTable& table, std::string_view key);

std::string encodeSave(const SaveTable& table, std::string_view between = ",\r\n");

/// Takes the plain and the scrambled form. Nothing unless it is a JSON object; members that are no flag,
/// number or text are dropped.
std::optional<SaveTable> decodeSave(std::string bytes);

}  // namespace bw
