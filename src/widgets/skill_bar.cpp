/*
 * Fills the skill and item buttons from the player record. Both functions can be called again
 * whenever skills, bag or assignments change, as they overwrite what the buttons showed before.
 */
#include "widgets/skill_bar.h"

#include "common/ui/ui_button.h"
#include "common/ui/ui_label.h"
#include "state/cst.h"
#include "state/mgr_game.h"

namespace bw {
namespace {

void showIcon(const MgrGame& game, TuiNode& button, std::string_view icon) {
    TuiNode& layer = button.node("layerIcon");
    // Clears the previous icon, which would otherwise stay beneath the new one at every refresh.
    layer.removeChildren();
    layer.add(game.icons.newItemSprite(icon));
}

}  // namespace

std::string skillOnButton(const MgrGame& game, int button) {
    const Skills& skills = game.playerRec.skills;
    // Two lookups: the button gives the skill's number, and that gives the id used in the table.
    return std::string(skills.getSkillId(skills.getSkillButton(button)));
}

void showSkillButtons(MgrGame& game, TuiNode& layout) {
    for (int number = 1; number <= cst::SKILL_BUTTONS_COUNT; ++number) {
        TuiButton& button = layout.button("btnSkillButton", number);
        // A button whose id has no row in the table is hidden and left unfilled.
        const SkillRow* skill = game.tables().skillData.find(skillOnButton(game, number));
        button.setVisible(skill != nullptr);
        if (!skill) continue;
        showIcon(game, button, skill->icon);
        button.label("lblMana").setText(game.playerRec.skills.getSkillMana(skill->id));
    }
}

void showItemButton(MgrGame& game, TuiNode& layout) {
    Bag& bag = game.playerRec.bag;
    TuiButton& button = layout.button("btnItem");
    const auto itemId = bag.getItemButton();
    // Null both when nothing is assigned and when the id has no row. Unlike a skill button, this
    // one then stays visible with a count of 0; a non-null row also guarantees that the id below
    // may be dereferenced.
    const ItemRow* item = itemId ? game.items.findRow(*itemId) : nullptr;
    showIcon(game, button, item ? item->icon : "");
    button.label("lblCount").setText(item ? bag.getItemCountFromBag(*itemId) : 0);
}

}  // namespace bw
