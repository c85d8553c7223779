/*
 * Shows the hero's combat figures, level, experience and idle yield, all written into the layout
 * while the dialog is being built. The constructor first restores the stats, then reads them
 * through getters, so that call has to stay ahead of the table of figures. The labels are filled
 * once and no handler refreshes them. The colours of the three attack rows depend on the bullet of
 * the equipped weapon.
 */
#include "common/core/sptools.h"
#include "common/ui/ui_progressbar.h"
#include "state/define_screen.h"
#include "town/screens.h"

#include <cmath>

namespace bw {
namespace {

constexpr Color kOwnDamage{1, 1, 0, 1};
constexpr Color kOtherDamage{1, 0, 0, 1};

/// Every figure of the hero, worked out afresh. It changes nothing.
class HeroSheet final : public DlgScene {
public:
    explicit HeroSheet(Context& ctx) : DlgScene(ctx, "pop_properties.tui") {
        Stats& stats = player().stats;
        stats.restoreProperties();
        // Each name is a group in the layout that must hold a lblValue. Chances and speed are kept
        // as fractions and shown in hundredths, so a critical of 0.05 reads as 5.
        const std::pair<const char*, double> figures[] = {
            {"layerHP", stats.getMaxHP()},
            {"layerMP", stats.getMaxMP()},
            {"layerAtk", stats.getAtk()},
            {"layerLongAtk", stats.getLongAtk()},
            {"layerSpellAtk", stats.getSpellAtk()},
            {"layerAtkSpeed", stats.getAtkSpeed()},
            {"layerCritical", stats.getCritical() * 100},
            {"layerDodge", stats.getDodge() * 100},
            {"layerBlock", stats.getBlock() * 100},
            {"layerSpeed", stats.getSpeed() * 100},
            {"layerHPRecover", stats.getHPRecover()},
            {"layerMPRecover", stats.getMPRecover()},
            {"layerHPStolen", stats.getHPStolen()},
            {"layerMPStolen", stats.getMPStolen()},
        };
        for (const auto& [group, value] : figures) node(group).label("lblValue").setTextParams(value);
        markOwnDamage(player().equipment.getBullet().damage);

        // Only the whole part goes through FormatNumber, and the tenth is put back by hand. With
        // 1234.3 the remainder times ten comes out slightly under 3, so lround gives 3 where a
        // plain cast would give 2.
        const double dps = cutToDecimals(stats.getDPS(), 1);
        const double whole = std::floor(dps);
        label("lblDps").setTextParams(sptools::FormatNumber(whole) + "." +
                                      std::to_string(static_cast<int>(std::lround((dps - whole) * 10))));
        label("lblScore").setTextParams(sptools::FormatNumber(stats.getScore()));
        label("lblIdle").setTextParams(cutToDecimals(player().idle.getIdleKill(), 1),
                                       player().level.getLevel(), player().progress.getBestStage());
        label("lblLevel").setTextParams(player().level.getLevel());
        label("lblExp").setTextParams(player().level.getExp(), player().level.getMaxExp());
        ProgressBar(node("ccbExp")).setProgress(player().level.getExp(), player().level.getMaxExp());

        onRelease("btnClose", [this] { hide(Effect::fromTop, 200ms); });
    }

private:
    /// The attack that the weapon's bullet deals stands out from the other two.
    void markOwnDamage(DamageKind kind) {
        const std::pair<DamageKind, const char*> groups[] = {{DamageKind::atk, "layerAtk"},
                                                             {DamageKind::long_, "layerLongAtk"},
                                                             {DamageKind::spell, "layerSpellAtk"}};
        // A kind outside the three leaves the layout's own colours. Without this return all three
        // rows would be painted in kOtherDamage, as if none of them counted.
        if (std::ranges::none_of(groups, [kind](const auto& group) { return group.first == kind; })) return;
        for (const auto& [groupKind, group] : groups) {
            const Color color = groupKind == kind ? kOwnDamage : kOtherDamage;
            node(group).label("lblCaption").setColor(color);
            node(group).label("lblValue").setColor(color);
        }
    }
};

}  // namespace

void define_pop_properties(Context& ctx) {
    defineScreen<HeroSheet>(ctx, "pop_properties");
}

}  // namespace bw
