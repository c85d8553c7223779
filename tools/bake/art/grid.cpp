/*
 * Reads typed pictures and paints them once colours are given for their ramps. `readGrids` reads
 * the heading, deals the runs of each row out to one or more grids, and lets `finish` pad, mirror
 * and place them. `Grid::paint` counts on the checks made while reading: rows of equal length, and
 * no shade beyond the grid's ramps.
 */
#include "bake/art/grid.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

/// Five characters for each ramp of a grid, dark to light.
constexpr std::string_view kShades = "12345abcdeABCDEvwxyzVWXYZ";
constexpr std::size_t kShadesPerRamp = std::tuple_size_v<Ramp>;

// `grid` is the pattern that each grid of a strip is copied from. `at` stays empty when the
// heading gives no corner, and `finish` then centres the grid.
struct Heading {
    Grid grid;
    std::optional<Point> at;
    bool mirror = false;
    std::string characters;
};

/// Not `wordsOf`: here quotes, brackets and `#` are glyphs and pixels.
Words splitAtBlanks(const std::string& text) {
    Words words = splitAt(text, ' ');
    std::erase(words, "");
    return words;
}

Heading readHeading(const SourceLine& line) {
    const Words words = splitAtBlanks(line.text);
    if (words.size() < 2) line.place.fail("expected: @name ramp,ramp");
    Heading heading{{line.place, words[0].substr(1), splitAt(words[1], ',')}};
    if (heading.grid.ramps.size() * kShadesPerRamp > kShades.size())
        line.place.fail("a grid has five ramps at most");

    // A word that begins with `#` ends the options. Inside a word it is kept, as in `chars=#!`.
    for (std::size_t i = 2; i < words.size() && !words[i].starts_with('#'); ++i) {
        const auto [name, value] = settingOf(words[i]);
        if (name == "bare")
            heading.grid.bare = true;
        else if (name == "mirror")
            heading.mirror = true;
        else if (name == "at" && value)
            heading.at = pointOf(line.place, *value);
        else if (name == "chars" && value)
            heading.characters = *value;
        else
            line.place.fail(fmt::format("a grid has no option \"{}\"", words[i]));
    }
    return heading;
}

void checkPixels(const Place& place, const std::string& row, std::size_t ramps) {
    for (const char c : row) {
        if (c == '.' || c == '#' || c == '*') continue;
        // For an unknown character `find` gives `npos`, which is above any limit, so one
        // comparison refuses both cases. With two ramps the limit is 10: `e` has index 9 and
        // passes, `A` has 10 and fails.
        if (kShades.find(c) >= ramps * kShadesPerRamp)
            place.fail(fmt::format("'{}' is no shade of this grid's ramps", c));
    }
}

/// The half that faces away from the light.
std::string mirrored(const std::string& row) {
    // The two lightest shades of a ramp go one step darker: `.345` becomes `433.`.
    std::string half(row.rbegin(), row.rend());
    for (char& c : half) {
        const auto index = kShades.find(c);
        if (index != std::string_view::npos && index % kShadesPerRamp >= 3) c = kShades[index - 1];
    }
    return half;
}

void finish(Grid& grid, const Heading& heading) {
    std::size_t width = 0;
    for (const std::string& row : grid.rows) width = std::max(width, row.size());
    for (std::string& row : grid.rows) {
        // Padding comes before mirroring, so that the halves meet on the same column in every row.
        // At width 3, `12` becomes `12.` and then `12..21`.
        row.resize(width, '.');
        if (heading.mirror) row += mirrored(row);
    }
    // Measured on the finished rows, mirrored half included. `rows[0]` exists because `readGrids`
    // refuses a grid without rows.
    const Box centred =
        Box::centred(static_cast<int>(grid.rows[0].size()), static_cast<int>(grid.rows.size()));
    grid.corner = heading.at.value_or(centred.corner());
}

}  // namespace

Canvas Grid::paint(const std::vector<Ramp>& colours) const {
    Canvas canvas({corner.x, corner.y, static_cast<int>(rows[0].size()), static_cast<int>(rows.size())});
    canvas.box().each([&](int x, int y) {
        const char c = rows[y - corner.y][x - corner.x];
        if (c == '#' || c == '*') canvas.set(x, y, c == '#' ? kInk : kWhite);
        // The index gives both ramp and shade: `c` has index 7, so ramp 1 and shade 2, counted
        // from 0. A dot sets nothing.
        if (const auto index = kShades.find(c); index != std::string_view::npos)
            canvas.set(x, y, colours[index / kShadesPerRamp][index % kShadesPerRamp]);
    });
    return bare ? canvas : canvas.outlined();
}

std::vector<Grid> readGrids(const SourceLine& headingLine, std::span<const SourceLine> rows) {
    const Heading heading = readHeading(headingLine);
    if (rows.empty()) headingLine.place.fail("the grid has no rows");

    // A heading without `chars=` still makes one grid, under its own name. With `chars=AB` each
    // row needs two runs, the first for `A`.
    std::vector<Grid> grids(std::max<std::size_t>(1, heading.characters.size()), heading.grid);
    for (std::size_t i = 0; i < heading.characters.size(); ++i)
        grids[i].name = glyphName(heading.grid.name, heading.characters[i]);

    for (const SourceLine& row : rows) {
        const Words cells = splitAtBlanks(row.text);
        if (cells.size() != grids.size())
            row.place.fail(
                fmt::format("expected {} run(s) of pixels; a blank line ends a grid", grids.size()));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            checkPixels(row.place, cells[i], heading.grid.ramps.size());
            grids[i].rows.push_back(cells[i]);
        }
    }
    for (Grid& grid : grids) finish(grid, heading);
    return grids;
}

// The character goes in as its decimal code: the comma of strip `small` is `small:44`, which holds
// no comma to be split at.
std::string glyphName(const std::string& strip, char character) {
    return fmt::format("{}:{}", strip, static_cast<int>(character));
}

Point pointOf(const Place& place, const std::string& word) {
    const Words numbers = splitAt(word, ',');
    if (numbers.size() != 2) place.fail(fmt::format("\"{}\" is not x,y", word));
    return {place.integer(numbers[0]), place.integer(numbers[1])};
}

}  // namespace bw::bake
