/*
 * Cuts a text file into trimmed lines that remember where they stood, and those lines into words.
 * A Place goes along with each line, and its copies share one path, so that later steps can name
 * file and line when they fail. The string helpers know no place: numberIn, for one, leaves the
 * complaint to Place::number.
 */
#include "bake/source.h"

#include "bake/files.h"

#include <fmt/core.h>
#include <fnmatch.h>

#include <charconv>
#include <cmath>

namespace bw::bake {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

template <typename Number>
std::optional<Number> parsed(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the word: `12px` stops at the p and is refused, as is a value out of
    // the type's range.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

/// Where the word that starts at `at` ends.
std::size_t endOfWord(const SourceLine& line, std::size_t at) {
    int depth = 0;
    bool quoted = false;
    for (; at < line.text.size(); ++at) {
        const char c = line.text[at];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            // Steps over the escaped character, so that an escaped quote does not close the quoted
            // part.
            if (c == '\\') ++at;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (isBlank(c) && depth <= 0) {
            // In `f(a, b) c` the blank after the comma has depth 1 and is passed over, so the word
            // ends at 7. A stray closing bracket takes the depth below 0, where blanks still part
            // words.
            return at;
        }
    }
    if (quoted) line.place.fail("a quote is not closed");
    if (depth > 0) line.place.fail("a bracket is not closed");
    return at;
}

}  // namespace

void Place::fail(const std::string& problem) const {
    throw SourceError(*file, line, problem);
}

std::string Place::describe() const {
    return fmt::format("{}:{}", file->string(), line);
}

int Place::integer(std::string_view word) const {
    const auto value = parsed<int>(word);
    if (!value) fail(fmt::format("\"{}\" is not a whole number", word));
    return *value;
}

double Place::number(std::string_view word) const {
    const auto value = numberIn(word);
    if (!value) fail(fmt::format("\"{}\" is not a number", word));
    return *value;
}

std::vector<SourceLine> readSourceLines(const fs::path& file) {
    std::string bytes = readFile(file);
    if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
    Place place{std::make_shared<const fs::path>(file)};
    std::vector<SourceLine> lines;
    for (const std::string& text : splitAt(bytes, '\n')) {
        // Counted before use, so the first line is 1. Text that ends in a newline gives one more
        // line, an empty one.
        ++place.line;
        lines.push_back({place, std::string(trimmed(text))});
    }
    return lines;
}

Words wordsOf(const SourceLine& line) {
    Words words;
    auto at = line.text.find_first_not_of(kBlanks);
    // A `#` opens a comment only where a word would start: `a#b` is one word.
    while (at != std::string::npos && line.text[at] != '#') {
        const auto end = endOfWord(line, at);
        words.push_back(line.text.substr(at, end - at));
        at = line.text.find_first_not_of(kBlanks, end);
    }
    return words;
}

Words continuedWords(const SourceLine& line, LineIterator& next, LineIterator end) {
    Words words = wordsOf(line);
    while (!words.empty() && words.back() == "\\" && next != end) {
        words.pop_back();
        // Moves the caller's iterator on, so that it does not read the joined lines again. A
        // backslash with no line after it stays as a word.
        for (std::string& word : wordsOf(*next++)) words.push_back(std::move(word));
    }
    return words;
}

// An empty text gives one empty piece, so the result has at least one.
Words splitAt(std::string_view text, char separator) {
    Words pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    // Goes on behind the inserted text, so that a `to` which contains `from` is not replaced
    // again. `from` must not be empty.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::optional<double> numberIn(std::string_view word) {
    const auto value = parsed<double>(word);
    // from_chars also accepts `inf` and `nan`, which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

Setting settingOf(std::string_view word) {
    // Parts at the first `=`: `a=b=c` has the value `b=c`, `a=` an empty one, and `a` none.
    const auto equals = word.find('=');
    if (equals == std::string_view::npos) return {std::string(word), std::nullopt};
    return {std::string(word.substr(0, equals)), std::string(word.substr(equals + 1))};
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

}  // namespace bw::bake
