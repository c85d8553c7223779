/*
 * Reads an art file into grids and plain statements. A line that starts with `@` heads a grid,
 * which runs to the next empty line; other lines go as words to the expander, which remembers
 * lists, writes out `for` lines and appends the rest to the art. All this happens in the order of
 * the file, so a list must stand above the lines that use it.
 */
#include "bake/art/art_file.h"

#include <fmt/core.h>

#include <map>

namespace bw::bake {
namespace {

class Expander {
public:
    explicit Expander(std::vector<Statement>& out) : out_(out) {}

    // Needs at least one word. `repeat` calls it again for each body, so a `for` may hold another
    // `for` or a `list`.
    void expand(const Statement& statement) {
        const Words& words = statement.words;
        if (words[0] == "for") {
            repeat(statement);
        } else if (words[0] == "list") {
            if (words.size() < 4 || words[2] != "=") statement.place.fail("expected: list NAME = ITEM ...");
            // The items are worked out before the name is assigned, so `list a = $a x` extends an
            // earlier `a`, and fails if there is none.
            lists_[words[1]] = itemsOf(statement.place, statement.from(3));
        } else {
            out_.push_back(statement);
        }
    }

private:
    // `$NAME` becomes the items of that list, and a word with `..` in it a range with both ends:
    // `3..1` gives 3, 2, 1, and `2..2` just 2.
    Words itemsOf(const Place& place, const Words& words) const {
        Words items;
        for (const std::string& word : words) {
            if (word.starts_with('$')) {
                const auto list = lists_.find(word.substr(1));
                if (list == lists_.end()) place.fail(fmt::format("no list \"{}\"", word.substr(1)));
                items.insert(items.end(), list->second.begin(), list->second.end());
            } else if (const auto dots = word.find(".."); dots != std::string::npos) {
                const int first = place.integer(word.substr(0, dots)),
                          last = place.integer(word.substr(dots + 2));
                const int step = first <= last ? 1 : -1;
                for (int n = first; n != last + step; n += step) items.push_back(std::to_string(n));
            } else {
                items.push_back(word);
            }
        }
        return items;
    }

    void repeat(const Statement& statement) {
        const auto& [place, words] = statement;
        const auto colon = std::find(words.begin(), words.end(), ":");
        // Without a colon, `colon` is the end and the last test fails. An index of 4 or more also
        // proves that `words[2]` exists.
        if (colon - words.begin() < 4 || words[2] != "in" || words.end() - colon < 2)
            place.fail("expected: for NAME in ITEM ... : LINE");

        const Words names = splitAt(words[1], '/');
        for (const std::string& item : itemsOf(place, {words.begin() + 3, colon})) {
            // With `a/b`, the item `1/x` sets `a` to 1 and `b` to x. A single name takes the item
            // whole, slashes included.
            const Words values = names.size() == 1 ? Words{item} : splitAt(item, '/');
            if (values.size() != names.size())
                place.fail(fmt::format("\"{}\" does not fit {}", item, words[1]));
            Words body(colon + 1, words.end());
            for (std::string& word : body)
                for (std::size_t i = 0; i < names.size(); ++i)
                    word = replacedAll(word, "{" + names[i] + "}", values[i]);
            // Words left empty by the replacement vanish, and a body with none left is skipped, so
            // that a statement is never empty.
            std::erase(body, "");
            if (!body.empty()) expand({place, body});
        }
    }

    std::vector<Statement>& out_;
    std::map<std::string, Words> lists_;
};

}  // namespace

// A `first` beyond the last word gives an empty result.
Words Statement::from(std::size_t first) const {
    return {words.begin() + static_cast<std::ptrdiff_t>(std::min(first, words.size())), words.end()};
}

ArtFile readArtFile(const fs::path& file) {
    ArtFile art;
    Expander expander(art.statements);
    const std::vector<SourceLine> lines = readSourceLines(file);
    for (auto next = lines.begin(); next != lines.end();) {
        const SourceLine& line = *next++;
        if (line.text.starts_with('@')) {
            // Without an empty line the grid runs to the end of the file.
            const auto end =
                std::find_if(next, lines.end(), [](const SourceLine& row) { return row.text.empty(); });
            for (Grid& grid : readGrids(line, {next, end})) art.grids.push_back(std::move(grid));
            next = end;
            continue;
        }
        const Words words = continuedWords(line, next, lines.end());
        if (!words.empty()) expander.expand({line.place, words});
    }
    return art;
}

}  // namespace bw::bake
