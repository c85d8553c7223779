/*
 * Builds a sprite from its script and draws its steps. The builder paints the declared modules,
 * poses every animation, pads the modules of each slot to one canvas and then turns the posed
 * figures into parts with corners. Posing may ask for changed copies of modules, and padding moves
 * the corners, so these stages cannot be swapped. Sprite::draw later uses the corners to place
 * modules or their replacements.
 */
#include "bake/art/sprite.h"

#include "bake/art/painter.h"
#include "bake/art/sprite_script.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

// A step between posing and layout: its pieces still have anchors, not corners.
struct PosedStep {
    int ticks;
    Figure figure;
};

class SpriteBuilder {
public:
    SpriteBuilder(const Library& library, const std::string& name)
        : library_(library), script_(readSpriteScript(library, name)) {}

    // Can be called once, since it moves the finished sprite out.
    Sprite build() {
        for (const auto& [name, recipe] : script_.modules) moduleOf({recipe.place, name});
        std::map<std::string, std::vector<PosedStep>> posed;
        for (const auto& [name, animation] : script_.animations) {
            posed[name] = stepsOf(animation);
            // Called for its effect: it paints the changed copies that the poses ask for, while
            // padding is still to come.
            for (const PosedStep& step : posed[name])
                for (const Figure::Piece& piece : step.figure.pieces()) moduleOf(piece);
        }
        // Only now are all modules known, and only after this are their corners.
        for (const Statement& slot : script_.slots) padToOneCanvas(slot);
        for (const auto& [name, steps] : posed)
            for (const PosedStep& step : steps) sprite_.animations[name].push_back(laidOut(step));
        return std::move(sprite_);
    }

private:
    // The rig is looked up by name after the whole script is read, so a variant that redefines a
    // rig also alters the animations it inherits. An animation without a rig starts from an empty
    // figure.
    Figure figureOf(const std::string& rigName) const {
        if (rigName.empty()) return Figure();
        const SpriteScript::Rig& rig = script_.rigs.at(rigName);
        if (rig.parts.empty()) rig.place.fail(fmt::format("rig \"{}\" has no parts", rigName));
        return Figure(rig.parts);
    }

    std::vector<PosedStep> stepsOf(const SpriteScript::Animation& animation, std::size_t depth = 0) const {
        const auto& [place, words] = animation.heading;
        std::vector<PosedStep> steps;
        if (words.size() > 2) {
            const auto other = script_.animations.find(words[3]);
            if (other == script_.animations.end()) place.fail(fmt::format("no animation \"{}\"", words[3]));
            // Two animations made of each other go through depths 0, 1 and 2 and fail at 3; a
            // sound chain of two stops at 1.
            if (depth > script_.animations.size()) place.fail("the animation is made of itself");
            steps = stepsOf(other->second, depth + 1);
            for (PosedStep& step : steps) step.figure.pose(place, animation.heading.from(4), script_.poses);
            return steps;
        }
        if (animation.steps.empty()) place.fail("the animation has no steps");
        const Figure rest = figureOf(animation.rig);
        for (const Statement& line : animation.steps) {
            // Each step poses a fresh copy of the rest figure, so nothing carries over from the
            // step before.
            steps.push_back({line.place.integer(line.words[0]), rest});
            steps.back().figure.pose(line.place, line.from(1), script_.poses);
        }
        return steps;
    }

    static bool isIn(const Statement& slot, const std::string& module) {
        return std::any_of(slot.words.begin() + 1, slot.words.end(),
                           [&](const std::string& pattern) { return matchesPattern(module, pattern); });
    }

    /// Paints the module when it is first met. A changed copy is named after its changes.
    std::string moduleOf(const Figure::Piece& piece) {
        // `arm` with the change `swap=fire` becomes the module `arm swap=fire`, painted once
        // however many steps use it.
        std::string name = piece.module;
        for (const std::string& change : piece.changes) name += ' ' + change;
        if (sprite_.modules.contains(name)) return name;

        // Replacements go by exact name, so replacing `arm` would leave its changed copy as it
        // was.
        for (const Statement& slot : script_.slots) {
            if (!piece.changes.empty() && isIn(slot, piece.module))
                piece.place.fail(
                    fmt::format("a changed copy of \"{}\" would escape replacement", piece.module));
        }
        // The piece's own changes sit on the inner layer and the script's on the stack around it,
        // so a variant's colours are applied last.
        const Recipe recipe{piece.place, piece.module, {}, piece.changes};
        const Canvas picture = paint(library_, {piece.place, "", {recipe}, script_.changes}, script_.modules);
        sprite_.modules[name] = picture.box().empty() ? Canvas({0, 0, 1, 1}) : picture;

        // Ids are hashes, so two names can share one; that stops the bake here. A module called
        // `none` is refused too, as its id means no module.
        const auto [rival, isNew] = names_.emplace(moduleId(name), name);
        if (!isNew || name == kNothing)
            piece.place.fail(fmt::format("\"{}\" has the id of \"{}\"; rename it", name, rival->second));
        return name;
    }

    // Replacements are drawn from the corner of what they replace, so members of a slot need the
    // same box to line up. Boxes {-2, 0, 4, 6} and {0, -1, 3, 4} both become {-2, -1, 5, 7}. A
    // module in two slots would be reframed again and lose the first box.
    void padToOneCanvas(const Statement& slot) {
        Box box;
        for (const auto& [name, picture] : sprite_.modules) {
            if (!isIn(slot, name)) continue;
            if (!slotted_.insert(name).second) slot.place.fail(fmt::format("\"{}\" is in two slots", name));
            box = box.united(picture.box());
        }
        if (box.empty()) slot.place.fail("the slot has no modules");
        for (auto& [name, picture] : sprite_.modules)
            if (isIn(slot, name)) picture = picture.reframed(box);
    }

    Sprite::Step laidOut(const PosedStep& posed) {
        Sprite::Step step{posed.ticks};
        for (const Figure::Piece& piece : posed.figure.pieces()) {
            const std::string module = moduleOf(piece);
            // The box is turned about the anchor first: a turned corner of (-3, -8) on an anchor
            // at (10, 20) gives (7, 12).
            const Box box = piece.orientation.apply(sprite_.modules.at(module).box());
            step.parts.push_back({module, piece.anchor + box.corner(), piece.orientation});
        }
        return step;
    }

    const Library& library_;
    const SpriteScript script_;
    Sprite sprite_;
    std::map<std::string, std::string> names_;  ///< By id.
    std::set<std::string> slotted_;
};

}  // namespace

// `none` may stand on the right only, and a failed word leaves the map as it was.
bool Sprite::addReplacement(Replacements& replacements, const std::string& word) const {
    const auto [from, to] = settingOf(word);
    if (!to || !modules.contains(from) || (*to != kNothing && !modules.contains(*to))) return false;
    replacements[from] = *to;
    return true;
}

Canvas Sprite::draw(const Step& step, const Replacements& replacements) const {
    Canvas canvas;
    for (const Part& part : step.parts) {
        // Looked up once, not followed further: with `a=b` and `b=c`, a part `a` is drawn as `b`.
        const auto replacement = replacements.find(part.module);
        const std::string& name = replacement == replacements.end() ? part.module : replacement->second;
        if (name == kNothing) continue;
        const Canvas picture = modules.at(name).oriented(part.orientation);
        canvas.add(picture, part.corner - picture.box().corner());
    }
    return canvas;
}

Sprite buildSprite(const Library& library, const std::string& name) {
    if (!library.sprites.contains(name)) throw std::runtime_error(fmt::format("no sprite \"{}\"", name));
    return SpriteBuilder(library, name).build();
}

std::string moduleId(std::string_view name) {
    if (name == kNothing) return "0xFFFF";
    std::uint32_t hash = 2166136261U;  // FNV-1a
    // The cast gives the same id whether char is signed or not.
    for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619U;
    // Always seven digits, so never the id of nothing.
    return fmt::format("0x{:X}", 0x1000000U + hash % 0xF000000U);
}

}  // namespace bw::bake
