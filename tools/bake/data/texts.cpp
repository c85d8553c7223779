/*
 * Gathers the texts of all files into one map by key and writes a JSON file for each language,
 * with Traditional Chinese converted from the Simplified by OpenCC. There is a single job for
 * everything, because a key must be unique across the files. bakeTexts reads all texts, converts
 * and mends them, and checks that each mend was used; only then does it write, so a mistake leaves
 * no output behind.
 */
#include "bake/data/texts.h"

#include "bake/files.h"
#include "bake/source.h"

#include <SimpleConverter.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace bw::bake {
namespace {

/// Simplified to Traditional, with the words that are usual in Taiwan.
constexpr const char* kToTraditional = "s2twp.json";

struct Text {
    Place place;
    std::string english;
    std::string chinese;
};
using Texts = std::map<std::string, Text>;

/// Between a number and its unit, so that no line ends between them.
constexpr const char* kNoBreakSpace = "\u00A0";

Words cellsOf(const std::string& line) {
    // No line holds a line break, so one can stand in for the escaped bars.
    Words cells = splitAt(replacedAll(line, "\\|", "\n"), '|');
    for (std::string& cell : cells) {
        // The blank for \_ is put in after trimming, so that one written at the end of a cell
        // stays: Hello\_ keeps a blank behind it.
        cell = replacedAll(replacedAll(std::string(trimmed(cell)), "\n", "|"), "\\_", " ");
        cell = replacedAll(cell, "\\~", kNoBreakSpace);
    }
    return cells;
}

/// The names of the placeholders, where "{1:cell/cells}" names "{1}" as well; nothing for a choice that is
/// not of that form.
std::optional<std::set<std::string>> placeholdersOf(const std::string& text) {
    // A set, so neither the order nor the number of uses counts when the two languages are
    // compared.
    std::set<std::string> names;
    for (auto open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::string inside = text.substr(open + 1, text.find('}', open) - open - 1);
        const auto colon = inside.find(':');
        // {1:cells} has no slash and is refused, while {1} has no colon and passes as it is.
        if (colon != std::string::npos && std::ranges::count(inside, '/') != 1) return std::nullopt;
        names.insert(inside.substr(0, colon));
    }
    return names;
}

void addText(Texts& texts, const std::string& prefix, const SourceLine& line) {
    const Words cells = cellsOf(line.text);
    if (cells.size() != 3 || cells[0].empty()) line.place.fail("expected: key | English | Chinese");
    const Text text{line.place, cells[1], cells[2]};
    // Both may be empty, but not one alone.
    if (text.english.empty() != text.chinese.empty()) line.place.fail("a translation is missing");
    const auto english = placeholdersOf(text.english), chinese = placeholdersOf(text.chinese);
    if (!english || !chinese) line.place.fail("a word that a count chooses is written {1:one/many}");
    if (english != chinese) line.place.fail("the two languages have different placeholders");

    // emplace leaves an earlier text in place, so entry tells where the key was first written.
    const auto [entry, isNew] = texts.emplace(prefix + cells[0], text);
    if (!isNew)
        line.place.fail(
            fmt::format("\"{}\" is written at {} already", entry->first, entry->second.place.describe()));
}

void readTexts(Texts& texts, const fs::path& file) {
    std::string prefix;
    for (const SourceLine& line : readSourceLines(file)) {
        if (line.text.empty() || line.text.starts_with('#')) continue;
        if (line.text.starts_with('[') && line.text.ends_with(']')) {
            // [menu] puts "menu." before the keys below it, and [] takes the prefix away again.
            // Each file starts with none.
            prefix = line.text.substr(1, line.text.size() - 2);
            if (!prefix.empty()) prefix += '.';
        } else {
            addText(texts, prefix, line);
        }
    }
}

/// A word that the conversion writes as Taiwan does not, with the word that it should have written.
struct Mend {
    Place place;
    std::string wrong;
    std::string right;
    bool used = false;
};
using Mends = std::vector<Mend>;

Mends readMends(const fs::path& file) {
    Mends mends;
    // The file may be missing, which means that there are no mends.
    if (!fs::is_regular_file(file)) return mends;
    for (const SourceLine& line : readSourceLines(file)) {
        const Words words = wordsOf(line);
        if (words.empty()) continue;
        if (words.size() != 2) line.place.fail("expected: the converted word and the right one");
        if (words[0] == words[1]) line.place.fail("the two words are the same");
        mends.push_back({line.place, words[0], words[1]});
    }
    return mends;
}

// Applies the mends in the order of their file, each to what the ones before have left, so a later
// mend can change a word that an earlier one put in. It marks those that hit, for bakeTexts to
// check.
std::string mended(std::string converted, Mends& mends) {
    for (Mend& mend : mends) {
        if (converted.find(mend.wrong) == std::string::npos) continue;
        converted = replacedAll(converted, mend.wrong, mend.right);
        mend.used = true;
    }
    return converted;
}

void bakeTexts(const std::vector<fs::path>& files, const fs::path& mendsFile, const fs::path& out) {
    Texts texts;
    for (const fs::path& file : files) readTexts(texts, file);
    Mends mends = readMends(mendsFile);

    const opencc::SimpleConverter converter(kToTraditional);
    std::map<std::string, std::string> traditional;
    // All texts are converted before the check below, as one text that holds the word is enough
    // for a mend to count as used.
    for (const auto& [key, text] : texts) traditional[key] = mended(converter.Convert(text.chinese), mends);
    // A word that stands in no converted text is most likely the Simplified one, or mistyped.
    for (const Mend& mend : mends)
        if (!mend.used) mend.place.fail(fmt::format("no converted text holds \"{}\"", mend.wrong));

    const auto write = [&](const char* name,
                           const std::function<std::string(const std::string&, const Text&)>& pick) {
        auto language = nlohmann::json::object();
        for (const auto& [key, text] : texts) language[key] = pick(key, text);
        writeFile(out / "lang" / name, language.dump());
    };
    const auto english = [](const std::string&, const Text& text) { return text.english; };
    write("lang.jsn", english);
    write("lang_en.jsn", english);
    write("lang_zh.jsn", [](const std::string&, const Text& text) { return text.chinese; });
    write("lang_zh-Hant_CN.jsn", [&](const std::string& key, const Text&) { return traditional.at(key); });
}

}  // namespace

std::vector<Job> textJobs(const fs::path& assets) {
    // The mends file has another extension, which keeps it out of this list of texts.
    const std::vector<fs::path> files = filesUnder(assets / "lang", ".txt");
    const fs::path mends = assets / "lang" / "traditional.words";
    // The mends are a source too, where the file exists, so that a change in them converts the
    // texts anew.
    std::vector<fs::path> read = files;
    if (fs::is_regular_file(mends)) read.push_back(mends);
    return {{"texts", read,
             [files, mends](const fs::path& out, const fs::path&) { bakeTexts(files, mends, out); }}};
}

}  // namespace bw::bake
