/// Numbers and names made fit for showing.
#pragma once

#include "common/core/value.h"

namespace bw::sptools {

/// Groups the leading digits and leaves the rest: "1,048,576.25".
std::string comma_value(const Value& value);

/// "1st", "12th", "1,002nd" when grouped; "-" for no rank.
std::string FormatRanking(std::int64_t rank, bool group = false);

/// A version as a number that sorts: "4.2.1" is 4.21.
double dotVertoNumber(std::string_view version, double base = 10);

/// The display width: an ASCII character is 1 wide and any other 2.
int sb_strlen(std::string_view text);

/// Whole characters for as long as the width so far is below `width`.
std::string sb_strcut(std::string_view text, int width);

/// Cut, with "...", if it is wider.
std::string FixString(std::string_view text, int width);

/// Without the blanks at either end, no-break ones included: a unit's text, which carries the blank that
/// joins it to a number, named on its own.
std::string trimBlanks(std::string_view text);

}  // namespace bw::sptools
