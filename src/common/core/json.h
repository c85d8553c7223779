/// JSON from files and from the network, which may be anything.
#pragma once

#include "common/core/value.h"

#include <nlohmann/json_fwd.hpp>

namespace bw {

using Json = nlohmann::json;

/// Skips a byte-order mark. Throws `std::runtime_error` for what is not JSON, or is nested so deeply that
/// walking it would exhaust the stack.
Json decodeJson(std::string_view text);

/// Nothing for null, an array or an object.
std::optional<Value> toValue(const Json& json);

/// The same for a member; nothing also when `object` is none, or lacks it.
std::optional<Value> memberValue(const Json& object, std::string_view name);

/// A member in its text form, or the empty text.
std::string memberText(const Json& object, std::string_view name);

Json toJson(const Value& value);

}  // namespace bw
