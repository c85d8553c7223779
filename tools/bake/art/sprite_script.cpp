/*
 * Reads the lines of a sprite into a script, which the sprite builder later paints and poses. If
 * the sprite is a variant, the script of the other sprite is read first by a nested reader and
 * taken over whole; the sprite's own lines then add to it or replace entries. Lines are read in
 * order, because a part belongs to the last rig line and a step to the last anim line above it.
 */
#include "bake/art/sprite_script.h"

#include "bake/art/painter.h"

#include <fmt/core.h>

#include <utility>

namespace bw::bake {
namespace {

class ScriptReader {
public:
    ScriptReader(const Library& library, Words variants)
        : library_(library), variants_(std::move(variants)) {}

    SpriteScript read() {
        const std::vector<Statement>& lines = library_.sprites.at(variants_.back());
        // Inheriting overwrites the whole script, so it has to come before any other line is read.
        for (const Statement& line : lines)
            if (line.words[0] == "sprite" && line.words.size() > 2) inherit(line);
        for (const Statement& line : lines) readLine(line);
        return std::move(script_);
    }

private:
    void inherit(const Statement& line) {
        const auto& [place, words] = line;
        if (words.size() < 4 || words[2] != "=") place.fail("expected: sprite NAME = OTHER CHANGES");
        if (!library_.sprites.contains(words[3])) place.fail(fmt::format("no sprite \"{}\"", words[3]));
        // With `a` made of `b` and `b` of `a`, the nested reader for `b` holds the chain a, b and
        // finds `a` in it.
        if (std::count(variants_.begin(), variants_.end(), words[3]))
            place.fail("the sprite is made of itself");
        // Refuses a second inheritance for the same name, which would discard the first.
        claim(place, "sprite", words[1]);

        Words chain = variants_;
        chain.push_back(words[3]);
        // The nested reader keeps its own claims, so what it defined can be defined anew here. Its
        // changes come along too, and this line's go after them.
        script_ = ScriptReader(library_, chain).read();
        for (const std::string& change : line.from(4)) {
            const std::string kind = settingOf(change).name;
            if (kind != "swap" && kind != "dim" && kind != "tint" && kind != "alpha" && kind != "fill")
                place.fail("a variant changes only colours");
            script_.changes.push_back(change);
        }
        // Tried here, so that a mistake in them is reported at this line.
        paint(library_, {place, "blank()", {}, line.from(4)});
    }

    /// A variant may replace what it inherits, but no sprite says one thing twice.
    void claim(const Place& place, const std::string& kind, const std::string& name) {
        // The kind is part of the key, so a pose and an animation may share a name.
        const auto [first, isNew] = claimed_.emplace(kind + ' ' + name, place);
        if (!isNew)
            place.fail(fmt::format("{} is defined at {} already", first->first, first->second.describe()));
    }

    void readLine(const Statement& line) {
        const auto& [place, words] = line;
        const std::string& kind = words[0];
        // Tested before the word count, since a step may be just its ticks, with no pose. There is
        // no open animation after a sprite line or after one that borrows its steps.
        if (std::isdigit(static_cast<unsigned char>(kind[0]))) {
            if (!animation_) place.fail("a step belongs below an anim line");
            animation_->steps.push_back(line);
            return;
        }
        if (words.size() < 2) place.fail(fmt::format("cannot read \"{}\"", kind));
        const std::string& name = words[1];

        // Closes the rig and the animation above, so that later parts and steps cannot fall into
        // them.
        if (kind == "sprite") {
            rig_.clear();
            animation_ = nullptr;
        } else if (kind == "module") {
            if (words.size() < 4 || words[2] != "=") place.fail("expected: module NAME = RECIPE");
            claim(place, kind, name);
            script_.modules.insert_or_assign(name, parseRecipe(place, line.from(3)));
        } else if (kind == "modules") {
            for (const std::string& pattern : line.from(1)) takeIn(place, pattern);
        } else if (kind == "slot") {
            script_.slots.push_back(line);
        } else if (kind == "rig") {
            rig_ = name;
            rigHasParts_ = false;
            // Inherited parts stay until a part line follows. A rig line alone therefore selects
            // the inherited rig for the animations below it.
            script_.rigs.try_emplace(name, SpriteScript::Rig{place});
        } else if (kind == "part") {
            addPart(line);
        } else if (kind == "pose") {
            claim(place, kind, name);
            script_.poses.insert_or_assign(name, line);
        } else if (kind == "anim") {
            addAnimation(line);
        } else {
            place.fail(fmt::format("cannot read \"{}\"", kind));
        }
    }

    void takeIn(const Place& place, const std::string& pattern) {
        const Words names = library_.picturesLike(pattern);
        if (names.empty()) place.fail(fmt::format("no grid or picture is like \"{}\"", pattern));
        // A module that is inherited or declared above keeps its recipe; a module line further
        // down still replaces this one.
        for (const std::string& name : names) script_.modules.try_emplace(name, Recipe{place, name});
    }

    void addPart(const Statement& line) {
        if (rig_.empty()) line.place.fail("a part belongs below a rig line");
        std::vector<Statement>& parts = script_.rigs.at(rig_).parts;
        // Only the first part after a rig line claims the rig and drops the inherited parts; the
        // rest are appended. A second list of parts for the same rig fails at the claim.
        if (!std::exchange(rigHasParts_, true)) {
            claim(line.place, "rig", rig_);
            parts.clear();
        }
        parts.push_back(line);
    }

    void addAnimation(const Statement& line) {
        const auto& [place, words] = line;
        const bool borrows = words.size() > 2;
        if (borrows && (words.size() < 4 || words[2] != "=")) place.fail("expected: anim NAME = OTHER POSE");
        claim(place, "anim", words[1]);
        // Assigning the whole entry also drops any inherited steps. The pointer taken from it
        // stays valid as more animations are added, because a map does not move its entries.
        auto& animation = script_.animations[words[1]] = {line, rig_};
        animation_ = borrows ? nullptr : &animation;
    }

    const Library& library_;
    Words variants_;  ///< The sprite being read is last; before it are those that vary it.
    SpriteScript script_;
    // Holds only what this sprite's own lines define, by kind and name.
    std::map<std::string, Place> claimed_;
    std::string rig_;
    bool rigHasParts_ = false;
    SpriteScript::Animation* animation_ = nullptr;
};

}  // namespace

SpriteScript readSpriteScript(const Library& library, const std::string& name) {
    return ScriptReader(library, {name}).read();
}

}  // namespace bw::bake
