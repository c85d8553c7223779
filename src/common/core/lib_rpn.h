/// Evaluates formulas such as "sqrt(level) * 1.5 + 2" by way of reverse Polish notation. There is no unary
/// minus; "=", "&" and "|" bind as tightly as "*", and "~" is not.
#pragma once

#include "common/core/value.h"

#include <map>
#include <vector>

namespace bw::lib_rpn {

using Tokens = std::vector<std::string>;
using Variables = std::map<std::string, Value, std::less<>>;

/// A number or a flag. An unknown name reads as false. Throws `std::invalid_argument` for a malformed
/// formula, and for arithmetic on a flag.
Value calculateRPN(std::string_view formula, const Variables& variables = {});

Tokens toRPN(std::string_view formula);

/// At least one token, if only an empty one.
Tokens splitExpr(std::string_view formula);

/// Appends the pieces to `list`. Without a separator it cuts at each run of white space.
Tokens string_split(std::string_view text, std::string_view separator = {}, Tokens list = {});

}  // namespace bw::lib_rpn
