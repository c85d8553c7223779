/*
 * Paints the cels of every actor up front, so that a frame is only a matter of choosing and
 * placing them. The constructor fills cels_ in the order of shots and actors, and paintFrame looks
 * them up by the same two indices, so board and cels must stay in step. Actors are drawn on black
 * in their order, later ones on top, and the fades come last. artFilesOf walks the same actors but
 * only collects files.
 */
#include "bake/video/film.h"

#include "bake/art/changes.h"
#include "bake/art/painter.h"
#include "bake/art/sprite.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

/// Of a picture or an image.
Recipe recipeOf(const Actor& actor, const Library& library) {
    if (actor.kind == Actor::Kind::picture) return parseRecipe(actor.place, actor.subject);
    const auto image = library.images.find(actor.subject[0]);
    if (image == library.images.end()) actor.place.fail(fmt::format("no image \"{}\"", actor.subject[0]));
    return {actor.place, "", {image->second}, {actor.subject.begin() + 1, actor.subject.end()}};
}

/// From `SPRITE ANIMATION`, then changes and `module=other` in any order.
std::vector<Canvas> animate(const Actor& actor, const Sprite& sprite, const Library& library) {
    const Place& place = actor.place;
    const std::string name = actor.subject.size() > 1 ? actor.subject[1] : "";
    const auto animation = sprite.animations.find(name);
    if (animation == sprite.animations.end()) place.fail(fmt::format("no animation \"{}\"", name));

    Words changes;
    Sprite::Replacements replacements;
    for (const std::string& word : std::span(actor.subject).subspan(2)) {
        // Asked first, so that this word gets a message of its own.
        if (word.starts_with("swap=")) place.fail("ramps are swapped by a variant of the sprite");
        if (isChange(word) || orientationOf(place, word))
            changes.push_back(word);
        else if (!sprite.addReplacement(replacements, word))
            place.fail(fmt::format("\"{}\" is no change, and does not name two modules of the sprite", word));
    }

    std::vector<Canvas> cels;
    for (const Sprite::Step& step : animation->second) {
        Canvas cel = sprite.draw(step, replacements);
        for (const std::string& change : changes)
            applyChange(cel, place, change,
                        [&](const std::string& word) { return colourOf(library, place, word); });
        // Repeats the cel for each tick, so that an index into the result is a tick: steps of 2
        // and 3 ticks make 5 cels.
        cels.insert(cels.end(), step.ticks, cel);
    }
    return cels;
}

/// The value that `read` gives for the stops, at `progress` (0 to 1) along them.
template <typename Stop, typename Read>
double along(const std::vector<Stop>& stops, double progress, Read read) {
    // The stops share the time evenly, however far apart their values are, and there must be at
    // least one. With 3 stops, progress 0.25 gives 0.5, half way from the first to the second. At
    // progress 1 `from` is the last stop, and the min below keeps its neighbour in range.
    const double place = progress * static_cast<double>(stops.size() - 1);
    const auto from = static_cast<std::size_t>(place);
    const double start = std::invoke(read, stops[from]);
    const double end = std::invoke(read, stops[std::min(from + 1, stops.size() - 1)]);
    return std::lerp(start, end, place - static_cast<double>(from));
}

void drawActor(Canvas& screen, const Actor& actor, const std::vector<Canvas>& cels, int frame) {
    if (frame < actor.enters || frame >= actor.leaves) return;
    const std::size_t tick = frame - actor.enters;
    // With `once` the last cel stays; otherwise the cels start over. For a still, which has one
    // cel, both come to the same.
    const Canvas& cel = cels[actor.once ? std::min(tick, cels.size() - 1) : tick % cels.size()];

    // The actor's last frame reaches the end of the path: entering at 10 and leaving at 20, tick 9
    // gives 9 / 9. The max keeps an actor of a single frame from dividing by 0.
    const double progress = static_cast<double>(tick) / std::max(1, actor.leaves - actor.enters - 1);
    const Point at{static_cast<int>(std::lround(along(actor.path, progress, &Point::x))),
                   static_cast<int>(std::lround(along(actor.path, progress, &Point::y)))};
    const double alpha = along(actor.alphas, progress, std::identity());
    // The exact comparison works because lerp between 1 and 1 gives exactly 1.
    if (alpha == 1) return screen.stamp(cel, at);
    cel.box().each([&](int x, int y) { screen.dot(at.x + x, at.y + y, faded(cel.at(x, y), alpha)); });
}

double brightnessAt(const Shot& shot, int frame) {
    // With a length of 10, 0 done gives 0 and 5 gives 0.5; a length of 0 gives full brightness
    // without dividing. The fade-out counts back from the shot's last frame, which is therefore
    // black. Where the fades overlap, the darker one wins.
    const auto rise = [](int done, int length) { return done < length ? 1.0 * done / length : 1.0; };
    return std::min(rise(frame, shot.fadeIn), rise(shot.frames - 1 - frame, shot.fadeOut));
}

}  // namespace

Film::Film(Storyboard board, const Library& library) : board_(std::move(board)) {
    std::map<std::string, Sprite> sprites;
    // Builds a sprite once, however many actors use it. The references stay good as the map grows,
    // since std::map does not move its entries.
    const auto spriteOf = [&](const Actor& actor) -> const Sprite& {
        const std::string& name = actor.subject[0];
        if (!library.sprites.contains(name)) actor.place.fail(fmt::format("no sprite \"{}\"", name));
        if (!sprites.contains(name)) sprites.emplace(name, buildSprite(library, name));
        return sprites.at(name);
    };
    // Reads board_, as `board` has been moved from.
    for (const Shot& shot : board_.shots) {
        std::vector<Cels>& cast = cels_.emplace_back();
        for (const Actor& actor : shot.actors) {
            cast.push_back(actor.kind == Actor::Kind::sprite
                               ? animate(actor, spriteOf(actor), library)
                               : Cels{paint(library, recipeOf(actor, library))});
            if (cast.back().empty()) actor.place.fail("the animation has no steps");
        }
    }
}

int Film::frames() const {
    int frames = 0;
    for (const Shot& shot : board_.shots) frames += shot.frames;
    return frames;
}

Canvas Film::paintFrame(int frame) const {
    // Makes `frame` count from the start of its shot: after a shot of 30 frames, frame 50 is frame
    // 20 of the second. Past the end of the film, at() throws std::out_of_range.
    std::size_t index = 0;
    while (frame >= board_.shots.at(index).frames) frame -= board_.shots[index++].frames;
    const Shot& shot = board_.shots[index];

    Canvas screen(board_.screen);
    screen.rect(board_.screen, kBlack);
    for (std::size_t i = 0; i < shot.actors.size(); ++i)
        drawActor(screen, shot.actors[i], cels_[index][i], frame);
    if (const double brightness = brightnessAt(shot, frame); brightness < 1)
        screen.rect(board_.screen, faded(kBlack, 1 - brightness));
    return screen;
}

std::vector<fs::path> artFilesOf(const Storyboard& board, const Library& library) {
    Dependencies needs(library);
    for (const Shot& shot : board.shots) {
        for (const Actor& actor : shot.actors) {
            if (actor.kind == Actor::Kind::sprite)
                needs.addSprite(actor.subject[0]);
            else
                needs.addRecipe(recipeOf(actor, library));
        }
    }
    return needs.files();
}

}  // namespace bw::bake
