/*
 * Turns the words of a rig and its poses into modules with an anchor, an orientation and changes,
 * listed back to front. The constructor builds the rest state, then `pose` reads word after word
 * and lets `adjust` alter one part or its whole family. Parents say what moves together, `order_`
 * says what covers what. Positions stay relative until `pieces` resolves them through `placed`, so
 * later words can still move or re-hang a parent.
 */
#include "bake/art/figure.h"

#include "bake/art/changes.h"

#include <fmt/core.h>

#include <utility>

namespace bw::bake {
namespace {

constexpr const char* kNoModule = "-";
constexpr int kDeepestPose = 16;

bool isOffset(const std::string& word) {
    return word.find_first_not_of("-0123456789,") == std::string::npos;
}

}  // namespace

Figure::Figure(const std::vector<Statement>& partLines) {
    // `all` takes index 0 but no place in `order_`, so it is never drawn and cannot be reordered.
    parts_.push_back({"all", {.module = kNoModule}});
    for (const auto& [place, words] : partLines) {
        if (words.size() < 3) place.fail("expected: part NAME MODULE x,y");
        if (find(words[1])) place.fail(fmt::format("the rig has a part \"{}\" already", words[1]));
        addPart(place, words[1], words[2]);
    }
    // First all the joints, since hiding a part hides what hangs on it.
    for (const bool joints : {true, false}) {
        for (const Statement& line : partLines) {
            const std::size_t part = *find(line.words[1]);
            for (const std::string& word : line.from(3)) {
                if (word.starts_with("on=") != joints) continue;
                if (!adjust(line.place, part, word))
                    line.place.fail(fmt::format("a part cannot \"{}\"", word));
                // Marks this part alone, though `adjust` has hidden its family too. Showing its
                // parent later leaves this one hidden.
                if (word == "hide") parts_[part].hiddenAtRest = true;
            }
        }
    }
    // So far the offsets were summed in `anchor`. They become the rest position, and `anchor`
    // starts afresh for the poses.
    for (Part& part : parts_) part.rest = std::exchange(part.piece.anchor, {});
}

// A word is tried as a part, as a pose, as an adjustment of the current part, and at last as a
// loose module.
void Figure::pose(const Place& place, const Words& words, const Poses& poses, int depth) {
    if (depth > kDeepestPose) place.fail("the pose is made of itself");
    std::optional<std::size_t> current;
    for (const std::string& word : words) {
        if (const auto part = find(word)) {
            current = part;
        } else if (const auto named = poses.find(word); named != poses.end()) {
            pose(named->second.place, named->second.from(2), poses, depth + 1);
            current.reset();
        } else if (!current || !adjust(place, *current, word)) {
            // Otherwise an offset with no part before it would be added as a module of that name.
            if (isOffset(word) || settingOf(word).value)
                place.fail(fmt::format("\"{}\" applies to no part", word));
            current = addPart(place, "", word);
        }
    }
}

std::vector<Figure::Piece> Figure::pieces() const {
    std::vector<Piece> pieces;
    for (const std::size_t part : order_)
        if (parts_[part].visible && parts_[part].piece.module != kNoModule) pieces.push_back(placed(part));
    return pieces;
}

std::size_t Figure::addPart(const Place& place, const std::string& name, const std::string& module) {
    order_.push_back(parts_.size());
    parts_.push_back({.name = name, .piece = {place, module}});
    // Loose modules stay put when the whole figure moves.
    if (!name.empty()) parts_.back().parent = 0;
    return order_.back();
}

std::optional<std::size_t> Figure::find(const std::string& name) const {
    for (std::size_t part = 0; part < parts_.size(); ++part)
        if (parts_[part].name == name) return part;
    return std::nullopt;
}

std::size_t Figure::partNamed(const Place& place, const std::string& name) const {
    const auto part = find(name);
    if (!part) place.fail(fmt::format("the rig has no part \"{}\"", name));
    return *part;
}

bool Figure::hangsOn(std::size_t part, std::size_t ancestor) const {
    const auto parent = parts_[part].parent;
    return part == ancestor || (parent && hangsOn(*parent, ancestor));
}

// Filtered from `order_`, so it keeps the drawing order. For part 0 it holds loose modules too,
// though those do not move with `all`.
std::vector<std::size_t> Figure::familyOf(std::size_t part) const {
    std::vector<std::size_t> family = order_;
    std::erase_if(family, [&](std::size_t other) { return part != 0 && !hangsOn(other, part); });
    return family;
}

bool Figure::adjust(const Place& place, std::size_t part, const std::string& word) {
    Piece& piece = parts_[part].piece;
    const auto [name, value] = settingOf(word);
    if (isOffset(word)) {
        piece.anchor = piece.anchor + pointOf(place, word);
    } else if (const auto orientation = orientationOf(place, word)) {
        piece.orientation = piece.orientation.then(*orientation);
    } else if (word == "hide" || word == "show") {
        // After `show` the part itself is visible in any case, but members hidden at rest are
        // hidden again.
        for (const std::size_t member : familyOf(part))
            parts_[member].visible = word == "show" && (member == part || !parts_[member].hiddenAtRest);
    } else if (name == "use" && value) {
        piece.place = place;
        piece.module = *value;
        parts_[part].visible = true;
    } else if (name == "on" && value) {
        hang(place, part, partNamed(place, *value));
    } else if ((name == "over" || name == "under") && value) {
        reorder(place, part, partNamed(place, *value), name == "over");
    } else if (isChange(word)) {
        for (const std::size_t member : familyOf(part)) {
            parts_[member].piece.place = place;
            parts_[member].piece.changes.push_back(word);
        }
    } else {
        return false;
    }
    return true;
}

void Figure::hang(const Place& place, std::size_t part, std::size_t parent) {
    // `hangsOn` is also true for a part and itself. A circle would make `placed` recurse without
    // end.
    if (part == 0 || hangsOn(parent, part)) place.fail("a part cannot hang on itself");
    parts_[part].parent = parent;
}

void Figure::reorder(const Place& place, std::size_t part, std::size_t other, bool inFront) {
    if (part == 0 || other == 0 || part == other) place.fail("over= and under= go between two parts");
    std::vector<std::size_t> family = familyOf(part);
    // `other` may hang on `part`. It must stay in `order_`, since the family is inserted next to
    // it.
    std::erase(family, other);
    for (const std::size_t member : family) std::erase(order_, member);
    // The family moves as one block: with a b c d back to front, `a over=c` gives b c a d.
    order_.insert(std::find(order_.begin(), order_.end(), other) + (inFront ? 1 : 0), family.begin(),
                  family.end());
}

// Rests share one origin, so their difference is the way from parent to child. A parent resting at
// 10,0 and moved by 2,0 lands at 12,0; its child resting at 13,5 lands at 15,5 if nothing is
// turned.
Figure::Piece Figure::placed(std::size_t index) const {
    const Part& part = parts_[index];
    Piece piece = part.piece;
    if (!part.parent) return piece;
    const Piece parent = placed(*part.parent);
    piece.anchor =
        parent.anchor + parent.orientation.apply(part.rest + piece.anchor - parts_[*part.parent].rest);
    piece.orientation = piece.orientation.then(parent.orientation);
    return piece;
}

}  // namespace bw::bake
