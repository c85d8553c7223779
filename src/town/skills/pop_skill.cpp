/*
 * Shows six skill cells and the battle buttons, and redraws both in `update` after a change to
 * `Skills`. Handlers change the record first; those that can affect the hero's stats go through
 * `changed`, the others call `update` directly. One press comes in by two ways: `onTUIEvent`
 * follows its phases and times the ring, while the release goes to `choose`. `openedDetail_` links
 * them, so that a long press does not also assign the skill.
 */
#include "state/define_screen.h"
#include "state/params/skill_params.h"
#include "town/screens.h"
#include "town/shared/page_tabs.h"
#include "town/skills/skill_level.h"

namespace bw {
namespace {

// Level 10 itself is enough; below it, a locked page answers with a toast instead of the unlock
// dialog.
constexpr int kLevelForMorePages = 10;
constexpr Point kIconPlace{0, -3};
constexpr double kLockedIconAlpha = 0.3;

/// The six skills of a page: raises them, puts them on the battle's buttons, and changes the page.
class SkillDialog final : public DlgScene {
public:
    explicit SkillDialog(Context& ctx) : DlgScene(ctx, "pop_skill.tui") {
        update();
        passReleasesToTour();
        onRelease("btnClose", [this] { hide(Effect::fromTop, 200ms); });
        onRelease("btnReset", [this] { askToReset(); });
        onRelease("btnPage#", [this](int page) { turnTo(page); });
        onRelease("btnSkill#", [this](int slot) { choose(slot); });
        onRelease("layerSkill#/btnUpgrade", [this](int slot) { upgrade(slot); });
        tourTrigger();
    }

private:
    Skills& skills() const { return player().skills; }
    // Null for a slot without a skill; `update` hides that slot's cell.
    const SkillRow* skillIn(int slot) const { return tables().skillData.find(skills().getSkillId(slot)); }

    /// The battle button that a slot's skill can go on: the layout decides, by the group that holds its cell.
    int buttonFor(int slot) const {
        // For slot 3, a "btnSkill3" inside "layerSkillButton2" gives 2. Each slot must sit in such
        // a group, since `.value()` needs a match.
        return matchPath(node("btnSkill", slot), "layerSkillButton#/" + node("btnSkill", slot).id).value();
    }

    void update() {
        label("lblSkillPoint").setTextParams(skills().getSkillPoint());
        // At level 1 no point has been earned yet, so there is nothing to reset.
        button("btnReset").setVisible(player().level.getLevel() > 1);
        for (int page = 1; page <= Skills::kPages; ++page) {
            tabs_.show(page, skills().getSkillPage());
            node("layerPage", page).node("sprLocked").setVisible(!skills().getSkillPageUnlocked(page));
            node("layerPage", page).label("lblCaption").setText(text("career." + pageName(page) + ".name"));
        }

        // Icons are added by code and would pile up with each redraw. `icons_` is emptied in the
        // same step, ready for `placeIcon` to fill it again.
        for (const Ref<Node>& icon : std::exchange(icons_, {})) icon->removeSelf();
        for (int slot = 1; slot <= Skills::kSlots; ++slot) {
            node("layerSkill", slot).setVisible(skillIn(slot) != nullptr);
            if (const SkillRow* skill = skillIn(slot)) fillCell(slot, *skill);
        }
        for (int number = 1; number <= cst::SKILL_BUTTONS_COUNT; ++number) {
            TuiNode& face = node("layerSkillButton", number).node("sprSkillButton");
            // A button holds a slot number, which `skillIn` turns into a skill; without one its
            // face stays bare.
            if (const SkillRow* skill = skillIn(skills().getSkillButton(number))) placeIcon(face, *skill);
        }
    }

    std::string pageName(int page) const {
        return values().getString("skill_page" + std::to_string(page) + "_name");
    }

    void fillCell(int slot, const SkillRow& skill) {
        TuiNode& cell = node("layerSkill", slot);
        const int level = skills().getSkillLevel(slot);
        const bool open = player().level.getLevel() >= skill.level;

        Image& icon = placeIcon(cell, skill);
        // Added after the cell's own parts, the icon would otherwise cover them.
        icon.toBack();
        icon.alpha = open ? 1 : kLockedIconAlpha;
        cell.label("lblName").setText(text(skill.id + ".name"));
        // Several slots can share a battle button; the mark goes to the one that the button holds
        // now.
        cell.node("sprSelected").setVisible(skills().getSkillButton(buttonFor(slot)) == slot);
        cell.node("layerLocked").setVisible(!open);
        cell.label("lblUnlock").setTextParams(skill.level);
        cell.button("btnSkill", slot).setVisible(open);
        cell.label("lblLevel").setVisible(open);
        showSkillLevel(cell.label("lblLevel"), skill, level);
        // With a `max_level` of 5, level 5 hides the button, while level 4 without a point to
        // spend shows it disabled.
        cell.button("btnUpgrade").setVisible(level < skill.max_level);
        cell.button("btnUpgrade")
            .setEnabledAni(open && level < skill.max_level && skills().getSkillPoint() > 0);
    }

    Image& placeIcon(Group& into, const SkillRow& skill) {
        Image& icon = addIcon(into, skill.icon);
        icon.setPosition(kIconPlace);
        // Each icon must be listed here, or the next `update` cannot remove it.
        icons_.emplace_back(icon);
        return icon;
    }

    // A press that lasts as long as the ring takes to fill opens the skill's detail.
    void onTUIEvent(const TuiEvent& event) override {
        const auto slot = matchPath(event.node, "btnSkill#");
        // Moves are ignored, so a finger that slides a little does not stop the ring. Any other
        // phase takes the old ring away, and only `began` starts a new one.
        if (!slot || event.phase == TouchPhase::moved) return;
        if (ring_) ring_->removeSelf();
        if (event.phase != TouchPhase::began) return;

        // Cleared at the start of a press and not in `choose`, so that the release which ends a
        // long press still finds it true.
        openedDetail_ = false;
        ring_ = node("layerSkill", *slot).add(ctx().asprite.newSprite(game().commonSpriteData));
        ring_->setPosition(kIconPlace);
        ring_->setScale(3);
        // The slot is copied, as the local `slot` is gone by the time the ring is full.
        ring_->play("dot", 1, [this, slot = *slot] {
            ring_->removeSelf();
            openedDetail_ = true;
            if (!isLeaving()) showDetail(slot);
        });
    }

    void showDetail(int slot) {
        showDialog("pop_skill_detail", Effect::fade, 300ms,
                   SkillDetailParams{std::string(skills().getSkillId(slot))});
    }

    void choose(int slot) {
        // The release that ends a long press comes here too, and must not assign the skill behind
        // its open detail.
        if (openedDetail_) return;
        // A passive skill cannot be cast, so on a button it would only take the place of one that can.
        if (skillIn(slot)->type == SkillType::passive) return showDetail(slot);
        // Replaces whichever slot the button held before.
        skills().setSkillButton(buttonFor(slot), slot);
        update();
    }

    void upgrade(int slot) {
        if (skills().getSkillPoint() <= 0) return showtip("tip.skillpt_not_enough");
        // The button is off for these, but a release may still be on its way when it goes off.
        const SkillRow* skill = skillIn(slot);
        if (!skill || player().level.getLevel() < skill->level ||
            skills().getSkillLevel(slot) >= skill->max_level)
            return;
        // The point and the level change in one batch: 3 points at level 2 become 2 points at
        // level 3.
        const auto together = values().batch();
        skills().setSkillPoint(skills().getSkillPoint() - 1);
        skills().setSkillLevel(slot, skills().getSkillLevel(slot) + 1);
        changed();
    }

    void turnTo(int page) {
        if (skills().getSkillPageUnlocked(page)) {
            skills().setSkillPage(page);
            changed();
        } else if (player().level.getLevel() < kLevelForMorePages) {
            showtip("tip.unlock_10_level");
        } else {
            // Buying the page calls `update`, which takes the lock off its tab. It does not turn
            // to the page; that needs another press.
            showDialog("pop_unlock_skillpage", Effect::fade, 300ms,
                       UnlockSkillPageParams{page, whileHere([this] { update(); })});
        }
    }

    // One point for each level above the first, so level 12 has earned 11.
    int pointsEarned() const { return player().level.getLevel() - 1; }

    void askToReset() {
        // All earned points still unspent means that no skill has been raised.
        if (skills().getSkillPoint() == pointsEarned()) return showtip("tip.dont_need_reset_skill");
        const double price = values().getInt("reset_skill_point_price");
        // The price is read once and handed on, so the sum in the question is the sum that is
        // charged.
        confirm(text("msg.reset_skill_confirm", text("itemdesc.gem", price)),
                [this, price] { reset(price); });
    }

    void reset(double price) {
        const auto together = values().batch();
        // Paid before anything is changed, so a refusal leaves levels and points alone.
        if (!player().purse.spendGems(price)) return showtip("tip.not_enough_gems");
        ctx().mgr_plugin.UmengUseItem("Reset Kill Point Use Gems", price);
        // The points are shared by all the pages, so each page goes back to level 1, not just the
        // open one; otherwise the full refund below would come on top of levels already bought.
        for (int page = 1; page <= Skills::kPages; ++page) {
            for (int slot = 1; slot <= Skills::kSlots; ++slot) skills().setSkillLevelOn(page, slot, 1);
        }
        skills().setSkillPoint(pointsEarned());
        values().add("reset_skill_point_count", 1);
        changed();
    }

    /// The passive skills count in the hero's stats.
    void changed() {
        player().stats.restoreProperties();
        update();
    }

    PageTabs tabs_{ctx(), node("layerPageControl")};
    std::vector<Ref<Node>> icons_;
    // Still set after the ring has been removed, so the next press calls `removeSelf` on it once
    // more.
    Ref<AnimatedSprite> ring_;
    bool openedDetail_ = false;
};

}  // namespace

void define_pop_skill(Context& ctx) {
    defineScreen<SkillDialog>(ctx, "pop_skill");
}

}  // namespace bw
