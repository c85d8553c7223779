/*
 * Paints a recipe by following its source down to grids and routines, then laying its layers on
 * top and applying its changes. A `Painter` carries the state: `paint` copies it, adds the
 * recipe's swaps and calls `paintSource`, which comes back to `paint` for a named recipe. Ramps
 * are looked up at the bottom, after the swaps have been gathered on the way. `RoutineCall` leads
 * back in from a routine that asks for colours or pictures.
 */
#include "bake/art/painter.h"

#include "bake/art/changes.h"
#include "bake/paint/routine.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

using Swap = std::map<std::string, std::string>;

/// What holds while one recipe is painted. Each layer works on a copy.
struct Painter {
    const Library& library;
    const Recipes& locals;
    std::vector<Swap> swaps;          ///< In the order in which they apply.
    // Compared by address, not by name.
    std::vector<const Recipe*> open;  ///< The named recipes that we are inside.

    Canvas paint(const Recipe& recipe) const;
    Canvas paintSource(const Place& place, const std::string& source, const Words& byPosition) const;
    Canvas paintGrid(const Place& place, const Grid& grid, const Words& byPosition) const;
    Canvas paintRoutine(const Place& place, const std::string& source) const;
    const Recipe* namedRecipe(const std::string& name) const;
    Ramp ramp(const Place& place, std::string name) const;
    Rgba colour(const Place& place, const std::string& word) const;
};

// Answers a routine's questions from the words between its brackets. It refers to the painter and
// the place without owning them, so it must not outlive the call.
class RoutineCall final : public Call {
public:
    RoutineCall(const Painter& painter, const Place& place, const Routine& routine, const Words& given)
        : painter_(painter), place_(place) {
        const Words parameters = splitAt(routine.parameters, ',');
        const std::string usage = fmt::format("expected: {}({})", routine.name, routine.parameters);
        if (given.size() > parameters.size()) fail(usage);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const auto [name, fallback] = settingOf(parameters[i]);
            const std::string argument(i < given.size() ? trimmed(given[i]) : "");
            // A blank argument counts as left out: it takes the default, and without one the call
            // is refused. A parameter with an empty name asks for nothing.
            if (argument.empty() && !fallback && !name.empty()) fail(usage);
            arguments_[name] = argument.empty() ? fallback.value_or("") : argument;
        }
    }

    std::string word(std::string_view parameter) const override {
        // A name that the routine does not declare makes `at` throw `std::out_of_range`, which
        // `Painter::paint` does not catch.
        return arguments_.at(std::string(parameter));
    }
    int integer(std::string_view parameter) const override { return place_.integer(word(parameter)); }
    double number(std::string_view parameter) const override { return place_.number(word(parameter)); }
    Ramp ramp(std::string_view parameter) const override { return palette(word(parameter)); }
    Rgba colour(std::string_view parameter) const override {
        return painter_.colour(place_, word(parameter));
    }
    std::vector<Rgba> colours(std::string_view parameter, std::size_t atLeast) const override {
        std::vector<Rgba> list;
        // Lists are parted by `/`, because commas already part the arguments.
        for (const std::string& name : splitAt(word(parameter), '/'))
            list.push_back(painter_.colour(place_, name));
        if (list.size() < atLeast) fail(fmt::format("{} needs {} colours, parted by /", parameter, atLeast));
        return list;
    }
    std::vector<int> integers(std::string_view parameter) const override {
        std::vector<int> list;
        for (const std::string& number : splitAt(word(parameter), '/'))
            list.push_back(place_.integer(number));
        return list;
    }
    Canvas picture(std::string_view parameter) const override {
        // Painted by the same painter, so the swaps in force and the check for circles hold inside
        // the argument too.
        return painter_.paint({place_, word(parameter)});
    }
    Ramp palette(const std::string& name) const override { return painter_.ramp(place_, name); }
    [[noreturn]] void fail(const std::string& problem) const override { place_.fail(problem); }

private:
    const Painter& painter_;
    const Place& place_;
    std::map<std::string, std::string> arguments_;
};

Swap swapOf(const Library& library, const Place& place, const Words& pairs) {
    Swap swap;
    for (const std::string& pair : pairs) {
        const Words names = splitAt(pair, ':');
        if (names.size() != 2) place.fail(fmt::format("\"{}\" is not ramp:ramp", pair));
        for (const std::string& name : names)
            if (!library.palette.contains(name)) place.fail(fmt::format("no ramp \"{}\"", name));
        // The pairs of one word form one step, in which a name is looked up once. So
        // `swap=a:b,b:a` exchanges two ramps.
        swap[names[0]] = names[1];
    }
    return swap;
}

Canvas Painter::paint(const Recipe& recipe) const try {
    // The swaps go into a copy, so they reach the source and the layers but not the caller.
    Painter inner = *this;
    Words byPosition;
    auto nextSwap = inner.swaps.begin();
    for (const std::string& change : recipe.changes) {
        if (!change.starts_with("swap=")) continue;
        const Words entries = splitAt(*settingOf(change).value, ',');
        // Without a colon the entries go by position, and a later such word replaces an earlier
        // one. Pairs go in front of the inherited swaps, in the order written. If this recipe has
        // `steel:teal` and an outer one `teal:gold`, steel ends up as gold.
        if (change.find(':') == std::string::npos)
            byPosition = entries;
        else
            nextSwap = inner.swaps.insert(nextSwap, swapOf(library, recipe.place, entries)) + 1;
    }

    Canvas canvas;
    // A layered recipe needs no source of its own. With swaps by position it is still sent to
    // `paintSource`, which refuses them if the source is empty.
    if (recipe.layers.empty() || !byPosition.empty())
        canvas = inner.paintSource(recipe.place, recipe.source, byPosition);
    for (const Recipe& layer : recipe.layers) canvas.add(inner.paint(layer));

    // Asks this painter, not `inner`: the recipe's own swaps do not touch the colours named in its
    // changes.
    const ColourReader colourOf = [&](const std::string& word) { return colour(recipe.place, word); };
    for (const std::string& change : recipe.changes) applyChange(canvas, recipe.place, change, colourOf);
    return canvas;
} catch (const std::invalid_argument& refusal) {
    // A `std::invalid_argument` knows no place, so the recipe's is added here.
    recipe.place.fail(refusal.what());
}

const Recipe* Painter::namedRecipe(const std::string& name) const {
    const auto isOpen = [&](const Recipe& recipe) {
        return std::find(open.begin(), open.end(), &recipe) != open.end();
    };
    // A local recipe that is already open is passed over. So a local `head` can be made from the
    // shared `head` without calling itself.
    if (const auto local = locals.find(name); local != locals.end() && !isOpen(local->second))
        return &local->second;
    // A grid comes before a shared recipe of the same name. Null sends `paintSource` on to the
    // grids.
    const Recipe* shared = library.grids.contains(name) ? nullptr : library.findRecipe(name);
    if (shared && isOpen(*shared)) shared->place.fail(fmt::format("\"{}\" is made of itself", name));
    return shared;
}

Canvas Painter::paintSource(const Place& place, const std::string& source, const Words& byPosition) const {
    if (const Recipe* named = namedRecipe(source)) {
        // A shared picture looks the same in every sprite.
        const Recipes none;
        const auto local = locals.find(source);
        // `inner` refers to `none` or to `locals`, so both must live until it is done.
        Painter inner{library, local != locals.end() && named == &local->second ? locals : none, swaps, open};
        // The recipe as stored goes on the list, even when a changed copy is painted below. The
        // copy's address would never match.
        inner.open.push_back(named);
        if (byPosition.empty()) return inner.paint(*named);

        // Positions mean something only at a grid, so they are handed down as one more change. The
        // entries teal, blank and gold become `swap=teal,,gold`, and the blank keeps the second
        // ramp.
        std::string swap = "swap=";
        for (const std::string& name : byPosition) swap += name + ',';
        swap.pop_back();
        Recipe swapped = changed(*named, {swap});
        // Errors now name the line that asked for the swap.
        swapped.place = place;
        return inner.paint(swapped);
    }
    if (const auto grid = library.grids.find(source); grid != library.grids.end())
        return paintGrid(place, grid->second, byPosition);
    if (!byPosition.empty() && (source.empty() || source.ends_with(')')))
        place.fail("only a grid's ramps have positions: swap these by name, as in swap=steel:teal");
    if (source.ends_with(')')) return paintRoutine(place, source);
    place.fail(fmt::format("no grid or picture \"{}\"", source));
}

Canvas Painter::paintGrid(const Place& place, const Grid& grid, const Words& byPosition) const {
    std::vector<Ramp> colours;
    for (std::size_t i = 0; i < grid.ramps.size(); ++i) {
        const bool swapped = i < byPosition.size() && !byPosition[i].empty();
        // A ramp put in by position still goes through the named swaps. The result has one entry
        // for each ramp of the grid, as `Grid::paint` needs.
        colours.push_back(ramp(place, swapped ? byPosition[i] : grid.ramps[i]));
    }
    return grid.paint(colours);
}

Canvas Painter::paintRoutine(const Place& place, const std::string& source) const {
    const auto bracket = source.find('(');
    const std::string name = source.substr(0, bracket);
    for (const Routine& routine : allRoutines()) {
        if (routine.name != name) continue;
        // Cuts out what is between the brackets: `orb(8,steel)` has 12 characters and its bracket
        // at 3, so 7 are taken from 4 on, which is `8,steel`.
        const Words given = splitAt(source.substr(bracket + 1, source.size() - bracket - 2), ',');
        return routine.paint(RoutineCall(*this, place, routine, given));
    }
    place.fail(fmt::format("no routine \"{}\"", name));
}

Ramp Painter::ramp(const Place& place, std::string name) const {
    if (!library.palette.contains(name)) place.fail(fmt::format("no ramp \"{}\"", name));
    // Each step sees the name that the one before it left. `at` finds the result, since `swapOf`
    // has checked both names of a pair.
    for (const Swap& swap : swaps)
        if (const auto entry = swap.find(name); entry != swap.end()) name = entry->second;
    return library.palette.at(name);
}

Rgba Painter::colour(const Place& place, const std::string& word) const {
    if (word == "ink") return kInk;
    if (word == "white") return kWhite;
    if (const auto hex = hexColour(word)) return *hex;
    // The last character picks the shade and the rest names the ramp: `steel3` is entry 2 of
    // `steel`. Words that read as hex colours never get this far.
    if (word.empty() || word.back() < '1' || word.back() > '5')
        place.fail(fmt::format("no colour \"{}\"", word));
    return ramp(place, word.substr(0, word.size() - 1))[word.back() - '1'];
}

}  // namespace

Canvas paint(const Library& library, const Recipe& recipe, const Recipes& locals) {
    return Painter{library, locals}.paint(recipe);
}

Canvas paint(const Library& library, const std::string& recipe) {
    // There is no file behind this recipe, so errors show its own text in place of a path.
    const Place place{std::make_shared<const fs::path>(recipe), 1};
    return paint(library, parseRecipe(place, wordsOf({place, recipe})));
}

Rgba colourOf(const Library& library, const Place& place, const std::string& word) {
    // No recipe is open here, so no swaps apply and the palette's own colours come back.
    return Painter{library, {}}.colour(place, word);
}

}  // namespace bw::bake
