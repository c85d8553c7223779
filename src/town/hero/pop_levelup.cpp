#include "state/define_screen.h"
#include "town/screens.h"

#include <algorithm>
#include <map>

namespace bw {
namespace {

constexpr double kBob = 5;

/// What the new level brought. Opened again on a further level-up, it shows the latest.
class LevelUpNotice final : public DlgScene {
public:
    explicit LevelUpNotice(Context& ctx) : DlgScene(ctx, "pop_levelup.tui") {
        onRelease("btnOK", [this] { hide(Effect::fade, 200ms); });
    }

private:
    void enterScene(const std::any& /*params*/) override {
        audio("levelup");
        for (Ticket& ticket : bobbing_) ticket.cancel();
        bobbing_.clear();
        const int level = player().level.getLevel();
        const int previous = std::max(1, level - 1);

        Label& point = node("layerSkillPoint").label("lblAdd");
        // One a level: a reward that brought several brought as many.
        point.setTextParams(std::max(1, player().level.lastLevelsGained()));
        bob(point, 180ms);
        label("lblDesc").setTextParams(level);

        const CareerRow& career = player().career.row();
        const LevelRow& now = tables().dataModelData.at(level);
        const LevelRow& before = tables().dataModelData.at(previous);
        const std::tuple<const char*, const std::string&, Millis> gains[] = {
            {"layerHP", career.hp_model, 100ms},
            {"layerMP", career.mp_model, 120ms},
            {"layerATK", career.atk_model, 140ms},
            {"layerLongATK", career.long_atk_model, 160ms},
            {"layerSpellATK", career.spell_atk_model, 160ms},
        };
        for (const auto& [group, model, rest] : gains) {
            const double gain = now.at(model) - before.at(model);
            Label& added = node("layerC1").node(group).label("lblAdd");
            added.setTextParams(gain);
            added.setVisible(gain > 0);
            if (gain > 0) bob(added, rest);
        }

        const Stats& stats = player().stats;
        label("lblHP").setTextParams(stats.getHP(), stats.getMaxHP());
        label("lblMP").setTextParams(stats.getMP(), stats.getMaxMP());
        label("lblATK").setTextParams(stats.getAtk());
        label("lblLongATK").setTextParams(stats.getLongAtk());
        label("lblSpellATK").setTextParams(stats.getSpellAtk());

        ctx().mgr_plugin.UMengOnEvent("playerLevel");
        ctx().mgr_plugin.UmengSetUserLevel(level);
    }

    /// Up and back, and a rest that differs for each, so that they run out of step.
    void bob(Node& label, Millis rest) {
        const double y = restingY_.try_emplace(&label, label.y).first->second;
        label.y = y;
        bobbing_.push_back(animateForever(
            label,
            {{.time = 100ms, .y = y - kBob}, {.time = 100ms}, {.time = 300ms, .y = y}, {.time = rest}}));
    }

    std::vector<Ticket> bobbing_;
    std::map<const Node*, double> restingY_;
};

}  // namespace

// Whatever it is opened with, the battle's world among it, it reads only the hero.
void define_pop_levelup(Context& ctx) {
    ctx.mgr_popup.define("pop_levelup",
                         [&ctx](const std::any&) { return std::make_unique<LevelUpNotice>(ctx); });
}

}  // namespace bw
