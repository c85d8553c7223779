/*
 * Turns the statements of a storyboard file into shots and their actors, in the order written: an
 * actor belongs to the shot last opened. Times in milliseconds become whole frames here.
 * readStoryboard checks that something follows the verb, and the helpers rely on that when they
 * read the second word.
 */
#include "bake/video/storyboard.h"

#include "bake/art/art_file.h"
#include "bake/video/encoder.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

constexpr int kLongestMillis = 60'000;
constexpr int kLongestSide = 2048;

int framesOf(const Place& place, const std::string& millis) {
    const int value = place.integer(millis);
    if (value < 0 || value > kLongestMillis)
        place.fail(fmt::format("a time is from 0 to {} ms", kLongestMillis));
    // Rounds to the nearest frame: 50 ms gives (1500 + 500) / 1000 = 2, and 16 ms gives 0. The
    // limit above keeps the product well inside an int.
    return (value * kFramesPerSecond + 500) / 1000;
}

/// Calls `take(name, value)` for each word, which answers whether it knows the name.
template <typename Take>
void readSettings(const Place& place, const Words& words, Take take) {
    for (const std::string& word : words) {
        const auto [name, value] = settingOf(word);
        // A lone name reaches `take` with an empty value. That suits `once`, while a setting that
        // needs a number fails on it.
        if (!take(name, value.value_or(""))) place.fail(fmt::format("no setting \"{}\"", name));
    }
}

void readScreen(const Statement& line, Storyboard& board) {
    const Point size = pointOf(line.place, line.words[1]);
    board.screen = {0, 0, size.x, size.y};
    readSettings(line.place, line.from(2), [&](const std::string& name, const std::string& value) {
        if (name == "zoom") board.zoom = line.place.integer(value);
        return name == "zoom";
    });
    for (const int side : {size.x, size.y}) {
        // The order matters: zoom is known to be at least 1 before it divides, and the side to be
        // small enough before it is multiplied. At zoom 3 the largest side is 2048 / 3 = 682,
        // while 681 fails because 2043 is odd. writeMp4 encodes as yuv420p, which needs even
        // sides.
        if (side < 1 || board.zoom < 1 || side > kLongestSide / board.zoom || side * board.zoom % 2 != 0)
            line.place.fail(fmt::format("the zoomed sides must be even, and from 2 to {}", kLongestSide));
    }
}

Shot shotOf(const Statement& line) {
    Shot shot{.frames = framesOf(line.place, line.words[1])};
    // Happens below 17 ms, which rounds to 0.
    if (shot.frames == 0) line.place.fail("the shot is shorter than a frame");
    readSettings(line.place, line.from(2), [&](const std::string& name, const std::string& value) {
        if (name == "fadein") shot.fadeIn = framesOf(line.place, value);
        if (name == "fadeout") shot.fadeOut = framesOf(line.place, value);
        return name == "fadein" || name == "fadeout";
    });
    return shot;
}

std::vector<double> alphasOf(const Place& place, const std::string& word) {
    std::vector<double> alphas;
    for (const std::string& percent : splitAt(word, '>')) {
        // `0>100` becomes the stops 0 and 1. An empty piece, as in `0>`, fails as no number.
        alphas.push_back(place.number(percent) / 100);
        if (alphas.back() < 0 || alphas.back() > 1) place.fail("alpha is from 0 to 100");
    }
    return alphas;
}

Actor actorOf(const Statement& line, Actor::Kind kind, const Shot& shot) {
    const Place& place = line.place;
    // Looks for an `=` that is a word by itself, so `alpha=50` is passed over. Settings stand
    // before it, the subject after it.
    const auto equals = std::find(line.words.begin() + 2, line.words.end(), "=");
    // The distance is 0 without an `=` and 1 with nothing after it. Past this check the subject
    // has at least one word, which Film reads without asking.
    if (line.words.end() - equals < 2) place.fail(fmt::format("expected: {} X,Y ... = WHAT", line.words[0]));

    // The actor stays to the end of the shot unless `until` sets another time.
    Actor actor{
        .place = place, .kind = kind, .subject = {equals + 1, line.words.end()}, .leaves = shot.frames};
    for (const std::string& point : splitAt(line.words[1], '>')) actor.path.push_back(pointOf(place, point));
    readSettings(place, {line.words.begin() + 2, equals},
                 [&](const std::string& name, const std::string& value) {
                     if (name == "from")
                         actor.enters = framesOf(place, value);
                     else if (name == "until")
                         actor.leaves = framesOf(place, value);
                     else if (name == "alpha")
                         actor.alphas = alphasOf(place, value);
                     else if (name == "once")
                         actor.once = true;
                     else
                         return false;
                     return true;
                 });
    // Compared in frames, after rounding, so two times that differ by a few milliseconds can be
    // refused as equal. What passes is seen for at least one frame.
    if (actor.enters >= actor.leaves || actor.leaves > shot.frames)
        place.fail("from and until must lie in the shot, in that order");
    return actor;
}

Actor::Kind kindOf(const Statement& line) {
    if (line.words[0] == "picture") return Actor::Kind::picture;
    if (line.words[0] == "image") return Actor::Kind::image;
    if (line.words[0] == "sprite") return Actor::Kind::sprite;
    // fail does not return, so no value has to follow.
    line.place.fail(fmt::format("no statement \"{}\"", line.words[0]));
}

}  // namespace

Storyboard readStoryboard(const fs::path& file, const fs::path& assets) {
    const ArtFile source = readArtFile(file);
    if (!source.grids.empty()) source.grids.front().place.fail("grids belong in assets/art/");

    Storyboard board;
    for (const Statement& line : source.statements) {
        const std::string& verb = line.words[0];
        if (line.words.size() < 2) line.place.fail(fmt::format("nothing follows \"{}\"", verb));
        if (verb == "screen") {
            readScreen(line, board);
        } else if (verb == "music") {
            board.music = assets / line.words[1];
            if (!fs::is_regular_file(*board.music)) line.place.fail("no tune " + board.music->string());
        } else if (verb == "shot") {
            board.shots.push_back(shotOf(line));
        } else {
            // Asked before the check for a shot, so that an unknown verb is reported as unknown
            // and not as misplaced.
            const Actor::Kind kind = kindOf(line);
            if (board.shots.empty()) line.place.fail(fmt::format("a {} before the first shot", verb));
            board.shots.back().actors.push_back(actorOf(line, kind, board.shots.back()));
        }
    }
    if (board.shots.empty()) throw SourceError(file, 1, "there is no shot");
    return board;
}

}  // namespace bw::bake
