/*
 * Fills a dialog with one skill's icon, name, level and description, all read once in the
 * constructor. The skill is found by the id in the parameters; if the table has none, the layout's
 * own texts stay and the close button still works.
 */
#include "state/define_screen.h"
#include "state/params/skill_params.h"
#include "town/screens.h"
#include "town/skills/skill_level.h"

namespace bw {
namespace {

/// What a skill does at its level, and at the next.
class SkillDetail final : public DlgScene {
public:
    using Params = SkillDetailParams;

    SkillDetail(Context& ctx, const Params& params) : DlgScene(ctx, "pop_skill_detail.tui") {
        if (const SkillRow* skill = tables().skillData.find(params.skillId)) describe(*skill);
        onRelease("btnClose", [this] { hide(Effect::fade, 200ms); });
    }

private:
    void describe(const SkillRow& skill) {
        const Skills& skills = player().skills;
        const TuiNode& face = node("sprSkillButton");
        // The icon joins the face's parent, so the face's position is valid for it as it stands.
        addIcon(*face.parent(), skill.icon).setPosition(face.position() + Point{0, -3});
        label("lblName").setText(text(skill.id + ".name"));

        const auto slot = skills.getSkillIdx(skill.id);
        // A skill that has no slot is described at level 1.
        showSkillLevel(label("lblLevel"), skill, slot ? skills.getSkillLevel(*slot) : 1);

        const auto strength = [&](int extraLevels) { return skills.getSkillParam1(skill.id, extraLevels); };
        const auto seconds = [&](int extraLevels) {
            // A duration of 2000 ms and a parameter of 1000 give 3 seconds.
            return (skill.duration + Millis(skills.getSkillParam2(skill.id, extraLevels))) / 1s;
        };
        label("lblDesc").setText(
            text(skill.id + ".desc", skill.cooldown, strength(0), seconds(0), strength(1), seconds(1)));
    }
};

}  // namespace

void define_pop_skill_detail(Context& ctx) {
    defineScreen<SkillDetail>(ctx, "pop_skill_detail");
}

}  // namespace bw
