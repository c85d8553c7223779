/// "scn_game", the one screen in which a battle runs: the world, the waves and the boss, endless runs and
/// reward runs, the way out to victory or defeat, and the head-up display over it all.
#pragma once

#include "battle/world/gameengine.h"
#include "state/params/battle_params.h"
#include "state/screen.h"
#include "state/tables/world_rows.h"
#include "widgets/buff_rows.h"
#include "widgets/hero_panel.h"

namespace bw {

class BattleScene final : public GameScene {
public:
    using Params = BattleParams;

    static constexpr std::string_view kDefeatDialog = "pop_defeat";

    BattleScene(Context& ctx, const BattleParams& params);
    ~BattleScene() override;

    GameEngine& world() const { return ge_; }

    int stageId() const { return stageId_; }
    bool isEndless() const { return endless_; }
    bool isRewardRun() const { return reward_.has_value(); }
    const StageRow& stageData() const { return stageData_; }
    int bossesKilled() const { return killed_; }
    int currentMonsterCount() const { return currentMonsterCount_; }
    bool isBattleLoaded() const { return isLoaded_; }
    bool isGameOver() const { return isGameOver_; }
    bool isBossKilled() const { return bossKilled_; }
    bool isRebornUsed() const { return reborn_; }

    /// The skill buttons count from 1; the item button is 0.
    bool isCooling(int number) const;

    /// Whether the popups over the battle hold the world still just now.
    bool isHeldForPopups() const { return heldForPopups_; }

private:
    // The battle (battle_scene.cpp)

    void exitScene() override;
    void overlayBegan(const std::string& popupName) override;
    void overlayEnded(const std::string& popupName, const std::any& params) override;

    void setStartValues();
    void onGEEvent(const BattleEvent& event);
    void onLoaded();
    void putStoredBuffsOn();
    void onBuffAdded(const Buff& buff);
    void onBuffRemoved(const Buff& buff);
    void onDistance(int distance);
    void onMonsterKilled(const Monster& monster);
    void winStage(const Monster& boss);
    void finishStage(const std::string& bossId);
    void onGameOver();
    void onPlugin(const PluginEvent& event);

    bool addMonster();
    void addBoss();
    void updateStage();
    void incEndless();
    void resetStage(int stageId);

    /// Popups hold the world still, all but the defeat dialog, which lets the monsters go on. So the world
    /// runs exactly while nothing that paused it is open, whatever order popups come and go in.
    void syncPopupPause();

    /// The music, the hero's walk and the display come back once nothing is open over the battle.
    void afterLastPopup();

    /// Pauses the world for a popup; one that no build of the game has yet leaves the world running.
    void openOver(const std::string& popup, Effect effect, Millis time, std::any params = {});

    // The head-up display (battle_hud.cpp)

    void buildHud();
    void wireButtons();

    /// Runs the action only while the battle is fought; the tutorial sees the release first.
    void onButton(std::string_view path, std::function<void()> action);

    bool acceptsButtons() const;
    void updateHud();
    void updateCoin();
    void updateSkill();
    void enterFrame();
    void toggleMenu();
    void showMenu(bool open);  ///< The record buttons move out of its way and back.
    void useItem();
    void castSkill(int number);
    bool meetsEquipment(const SkillRow& skill);
    std::string styleNames(const std::vector<std::string>& styles) const;
    void startCooldown(int number, double value);
    void pauseCooldowns(bool paused);
    void addBuffLayer(const Buff& buff);
    void removeBuffLayer(const Buff& buff);
    void setSkillButtonsEnabled(bool enabled);

    Player& hero() const { return *ge_.player(); }

    // From the parameters
    std::optional<std::string> reward_;
    int stageId_ = 1;
    int craftLevel_ = 0;
    bool endless_ = false;
    bool noFinish_ = false;

    std::string mapId_;
    const EndlessRow* endlessData_ = nullptr;
    StageRow stageData_;
    int killed_ = 0;
    int currentMonsterCount_ = 0;
    bool isLoaded_ = false, isGameOver_ = false, bossKilled_ = false, bossAdded_ = false, bossShown_ = false;
    bool reborn_ = false;
    bool heldForPopups_ = false;
    bool anyPopupOpen_ = false;

    TuiNode& layerGame_;
    Point layerGameHome_;
    GameEngine& ge_;
    std::optional<HeroPanel> heroPanel_;
    std::optional<BuffRows> buffRows_;

    /// One for each buff on the bar; it reads false once the buff is gone.
    std::map<std::string, std::shared_ptr<bool>, std::less<>> buffShown_;

    /// The skill buttons' from 1, and the item button's at 0.
    std::array<AnimatedSprite*, 4> cooldowns_{};
    bool hudDirty_ = false;
    double recordRestY_ = 0;
    Ticket menuFade_, itemFade_;
    Ticket victoryTimer_;
};

}  // namespace bw
