/*
 * Acts on the hardware keys: volume goes to the plugin manager, and back is answered by a BackKey
 * made for that one press. BackKey looks at the current scene and tries its rules in order, from
 * the topmost dialog down. If no rule applies, the scene has a fallback, such as going to the hall
 * or asking whether to exit. The tutorial stage is read once, at the start of the press.
 */
#include "app/keys.h"

#include "common/core/sptools.h"
#include "state/context.h"

namespace bw {
namespace {

/// One press of the back key. Each rule answers whether it applied, and the first that does ends the press.
class BackKey {
public:
    explicit BackKey(Context& ctx) : ctx_(ctx), stage_(ctx.mgr_game.playerRec.progress.getStage()) {}

    void press() {
        const std::string& scene = ctx_.platform.scenes.currentName();
        if (scene == "scn_hall") {
            if (!inHall()) askToExit();
        } else if (scene == "scn_craft") {
            // Through stage 2 the test stops at its first half, so back does nothing here, not
            // even close a box.
            if (stage_ > kWorkshopTutorialStage && !inWorkshop()) toHall();
        } else if (scene == "scn_game") {
            // In battle a press that closes nothing leaves the player in the scene and only calls
            // the plugin.
            if (!inBattle()) ctx_.mgr_plugin.UMengOnPause();
        } else if (scene == "scn_stage_finished") {
            if (!afterVictory()) toHall();
        } else if (scene == "scn_suspend") {
            if (!atIdleReward()) toHall();
        }
    }

private:
    // Up to these stages the tutorial leads through the screen, and the key must not pull it away.
    static constexpr int kChooserTutorialStage = 1;
    static constexpr int kWorkshopTutorialStage = 2;
    static constexpr int kSkillTutorialStage = 3;

    bool inHall() {
        if (closeBox() || remove({"pop_bag_item"}) || closeTownNotice() || removeHallDialogs()) return true;
        // Through stage 3 an open pop_skill stays, yet counts as handled, so the exit question
        // does not appear over it. From stage 4 it is removed like the others.
        return stage_ > kSkillTutorialStage ? remove({"pop_skill"}) : isOpen("pop_skill");
    }

    bool inWorkshop() {
        // The || stops at the first rule that closed something, so one press takes away one layer.
        // Names within a single remove go together.
        return closeBox() || close("pop_shop", 200ms) ||
               remove({"pop_get_item", "pop_bag_item", "pop_craft_finish", "pop_speedup_crafting"}) ||
               remove({"pop_craft", "pop_upgrade_craft"});
    }

    bool inBattle() {
        if (close("pop_shop", 200ms)) return true;
        // Leaving the defeat dialog means leaving the battle. Returning true keeps press from
        // running its own fallback as well.
        if (remove({"pop_defeat"})) {
            toHall();
            return true;
        }
        return (stage_ > kChooserTutorialStage ? close("pop_select_baritem", 200ms)
                                               : isOpen("pop_select_baritem")) ||
               close("pop_paused", 300ms) || close("pop_levelup", 300ms) || close("pop_settings", 300ms) ||
               close("pop_properties", 300ms);
    }

    bool afterVictory() {
        return closeBox() || remove({"pop_bag_item"}) || close("pop_shop", 200ms) ||
               close("pop_levelup", 300ms) || remove({"pop_get_item", "pop_bag"});
    }

    bool atIdleReward() {
        if (closeTownNotice()) return true;
        // Kept in a variable so that the hall dialogs are removed as well; joined directly by ||,
        // an open pop_skill would end the rule before them.
        const bool removedSkills = remove({"pop_skill"});
        return removeHallDialogs() || removedSkills;
    }

    bool closeTownNotice() {
        return close("pop_levelup", 200ms) || close("pop_shop", 200ms) || close("pop_daily", 200ms);
    }

    bool removeHallDialogs() {
        return remove({"pop_accept_quest", "pop_endless", "pop_properties", "pop_quest", "pop_settings",
                       "pop_bag", "pop_skill_detail", "pop_select_baritem"});
    }

    bool isOpen(std::string_view name) const { return ctx_.mgr_popup.isSceneLoaded(name); }
    bool closeBox() { return ctx_.mgr_msgbox.closeTop(); }

    /// Fades it out, and the scene below hears of it.
    bool close(std::string_view name, Millis time) {
        // Answers whether the dialog was there to hide, which is what ends the chain of rules.
        Popup* popup = ctx_.mgr_popup.find(name);
        if (popup) popup->hide(Effect::fade, time);
        return popup != nullptr;
    }

    /// Takes all of them away at once, without a word to the scene.
    bool remove(std::initializer_list<const char*> names) {
        // Must be asked before the loop unloads them, since afterwards none would be open and the
        // press would fall through to the next rule.
        const bool any = std::ranges::any_of(names, [this](const char* name) { return isOpen(name); });
        for (const char* name : names) ctx_.mgr_popup.unloadScene(name);
        return any;
    }

    void toHall() { ctx_.platform.scenes.gotoScene("scn_hall", {SceneEffect::fade, 300ms}); }

    void askToExit() {
        Platform& platform = ctx_.platform;
        const auto answered = [&platform](int button) {
            if (button == 1) platform.system.requestExit();
        };
        // The stage's scope keeps the alert, because this BackKey is a temporary that is gone once
        // press returns. For the same reason the callback captures the platform and not this.
        platform.stage.native().scope +=
            platform.alerts.show({"", "Are you sure to exit?", {"Exit", "Cancel"}, answered});
    }

    Context& ctx_;
    int stage_;
};

}  // namespace

void onKey(Context& ctx, Key key, KeyPhase phase) {
    // Acts on release alone, so one press with its down and up phases counts once.
    if (phase != KeyPhase::up || !sptools::isAndroid(ctx.platform.device)) return;
    switch (key) {
    case Key::volumeUp: return ctx.mgr_plugin.upVolume();
    case Key::volumeDown: return ctx.mgr_plugin.downVolume();
    case Key::back: return BackKey(ctx).press();
    }
}

}  // namespace bw
