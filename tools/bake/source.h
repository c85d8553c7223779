/// Reading text sources line by line, so that every complaint can say where it arose.
#pragma once

#include "bake/job.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::bake {

using Words = std::vector<std::string>;

/// A line of a source file.
struct Place {
    std::shared_ptr<const fs::path> file;
    int line = 0;

    [[noreturn]] void fail(const std::string& problem) const;
    std::string describe() const;  ///< `file:line`

    /// The word as a number; fails here if it is none.
    int integer(std::string_view word) const;
    double number(std::string_view word) const;
};

struct SourceLine {
    Place place;
    std::string text;  ///< Without the blanks at either end.
};

std::vector<SourceLine> readSourceLines(const fs::path& file);

/// Parts the line at blanks outside quotes and brackets, and drops its `#` comment. Quotes are kept.
Words wordsOf(const SourceLine& line);

/// The same, going on in the `next` line for as long as the last word is a backslash.
using LineIterator = std::vector<SourceLine>::const_iterator;
Words continuedWords(const SourceLine& line, LineIterator& next, LineIterator end);

/// Keeps empty pieces.
Words splitAt(std::string_view text, char separator);
std::string_view trimmed(std::string_view text);
std::string replacedAll(std::string text, std::string_view from, std::string_view to);
std::optional<double> numberIn(std::string_view word);

/// `name=value`, or a lone `name`.
struct Setting {
    std::string name;
    std::optional<std::string> value;
};
Setting settingOf(std::string_view word);

/// `*` in the pattern stands for any run of characters.
bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace bw::bake
