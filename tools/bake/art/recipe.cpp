/*
 * Parses the words of a recipe, left to right, into a tree of layers and changes.
 */
#include "bake/art/recipe.h"

namespace bw::bake {

Recipe parseRecipe(const Place& place, const Words& words) {
    std::vector<Recipe> layers;
    bool wantsSource = true;
    for (const std::string& word : words) {
        const bool joins = word == "+" || word == "|";
        if (wantsSource && joins) break;
        // In `a x + b | c`, `x` changes `a` alone; `|` folds both layers into one, so `c` changes
        // the stack.
        if (wantsSource)
            layers.push_back({place, word});
        else if (word == "|")
            layers = {Recipe{place, "", layers}};
        else if (!joins)
            layers.back().changes.push_back(word);
        wantsSource = word == "+";
    }
    // Still set after no words, a leading `+` or `|`, or a trailing `+`.
    if (wantsSource) place.fail("a picture's name is missing");
    return layers.size() == 1 ? layers[0] : Recipe{place, "", layers};
}

Recipe changed(const Recipe& recipe, const Words& changes) {
    Recipe result = recipe;
    result.changes.insert(result.changes.end(), changes.begin(), changes.end());
    return result;
}

}  // namespace bw::bake
