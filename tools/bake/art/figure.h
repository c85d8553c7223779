/// A rig being posed: named parts that hang on each other, moved by the words of a pose.
#pragma once

#include "bake/art/art_file.h"

#include <map>

namespace bw::bake {

using Poses = std::map<std::string, Statement>;

class Figure {
public:
    /// A module as the pose leaves it.
    struct Piece {
        Place place;
        std::string module;
        Words changes;
        Point anchor;
        Orientation orientation;
    };

    /// At rest, from a rig's `part` lines. Without any, it is a stage for loose modules.
    explicit Figure(const std::vector<Statement>& partLines = {});

    /// Adds to what earlier poses did.
    void pose(const Place& place, const Words& words, const Poses& poses, int depth = 0);

    /// What shows, back to front.
    std::vector<Piece> pieces() const;

private:
    struct Part {
        std::string name;  ///< Empty for a loose module.
        Piece piece;       ///< Its anchor is the offset from rest, and its orientation is within its parent.
        Point rest;
        std::optional<std::size_t> parent;
        bool visible = true;
        bool hiddenAtRest = false;
    };

    std::size_t addPart(const Place& place, const std::string& name, const std::string& module);
    std::optional<std::size_t> find(const std::string& name) const;
    std::size_t partNamed(const Place& place, const std::string& name) const;
    bool hangsOn(std::size_t part, std::size_t ancestor) const;
    std::vector<std::size_t> familyOf(std::size_t part) const;

    /// False when the word says nothing about a part.
    bool adjust(const Place& place, std::size_t part, const std::string& word);
    void hang(const Place& place, std::size_t part, std::size_t parent);
    void reorder(const Place& place, std::size_t part, std::size_t other, bool inFront);
    Piece placed(std::size_t index) const;

    std::vector<Part> parts_;         ///< The first is `all`.
    std::vector<std::size_t> order_;  ///< Back to front.
};

}  // namespace bw::bake
