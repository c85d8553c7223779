// The battle: its start, what the world reports, the waves and the boss, and the ways out of it.
#include "battle/screens/battle_scene.h"

#include "battle/screens/screens.h"
#include "battle/world/coded_ids.h"
#include "battle/world/obj_buff.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "state/define_screen.h"
#include "state/params/stage_finished_params.h"
#include "state/tables/guide_rows.h"

namespace bw {
namespace {

constexpr char kTimedEvent[] = "game scene";
constexpr int kWaveSpacing = 10;  ///< Units of walking between two chances of a wave.
constexpr int kEndlessKillsBeforeBoss = 5;
constexpr int kEndlessMaps = 6;
constexpr double kBossAhead = 300;
constexpr Millis kBossDelay = 1ms, kBlink = 500ms, kVictoryDelay = 3000ms;

/// In a reward run the monsters match the craft level, within what the stage and the hero allow.
int rewardRunLevel(int stageLevel, int craftLevel, int heroLevel) {
    // Takes the larger of two levels: the stage's, capped at the top of the craft level below, and
    // the hero's less one (at least 1), capped at the top of the craft level itself. If
    // CRAFT_LEVEL_TIMES were 10, then stage 12, craft 2 and hero 15 would give max(min(12, 10),
    // min(20, 14)) = 14.
    const double c = craftLevel;
    const double level =
        std::floor(std::max(std::min<double>(stageLevel, (c - 1) * cst::CRAFT_LEVEL_TIMES),
                            std::min(c * cst::CRAFT_LEVEL_TIMES, std::max(1.0, heroLevel - 1.0))));
    // Above 5 the monsters come one level lower: 14 becomes 13 and 6 becomes 5, while 5 stays 5.
    return static_cast<int>(level > 5 ? level - 1 : level);
}

}  // namespace

// The order matters: the listener goes to the engine before loadMap(), so that the load events can
// reach onGEEvent(), and the stage is settled before its row, level and map are read.
BattleScene::BattleScene(Context& ctx, const BattleParams& params)
    : GameScene(ctx, "scn_game.tui"), layerGame_(node("layerGame")), layerGameHome_(layerGame_.position()),
      ge_(layerGame_.add<GameEngine>(ctx, layerGame_)) {
    const auto together = values().batch();
    ctx.mgr_plugin.UmengBeginEvent(kTimedEvent);
    ctx.mgr_plugin.UmengStartLevel(player().progress.getBestStage());
    player().stats.restoreProperties();

    if (const TourStep* step = player().tour.getCurrentTourData(); step && step->id == 1) {
        button("btnMenu").setEnabledAni(false);
        button("btnRecordStart").setEnabledAni(false);
    }
    scope += ctx.mgr_plugin.addListener([this](const PluginEvent& event) { onPlugin(event); });
    values().set("last_suspend_time", 0);

    ge_.init([this](const BattleEvent& event) { onGEEvent(event); });
    ge_.setPosition({});

    reward_ = params.reward;
    craftLevel_ = params.craftLevel;
    endless_ = params.endless;
    noFinish_ = params.noFinish;
    reborn_ = params.reborn;
    if (endless_) {
        // A stored 0 still looks up row 1. A number without a row leaves the pointer null, which
        // onMonsterKilled() checks.
        endlessData_ = tables().endlessData.find(std::max(1, floorToInt(values().getInt("endless_reward"))));
        ge_.nodrop = true;
    }
    // A given stage also becomes the current one in the player's progress; without one, the battle
    // takes up the stage stored there.
    if (params.stageId) {
        player().progress.setStage(*params.stageId);
        stageId_ = player().progress.getStage();
    } else {
        stageId_ = player().progress.getStage();
    }

    buildHud();
    setStartValues();

    // This is a copy of the table's row, so the reward level below and the kill total in
    // incEndless() can be changed without touching the table.
    stageData_ = tables().stageData.at(stageId_);
    ge_.playBgm(stageData_.bgm);
    if (reward_) stageData_.level = rewardRunLevel(stageData_.level, craftLevel_, player().level.getLevel());
    mapId_ =
        endless_ ? "dungeon" + std::to_string(ctx.platform.random.between(1, kEndlessMaps)) : stageData_.map;
    ge_.loadMap(mapId_);

    updateHud();
    ge_.updateSkill();
    updateStage();

    node("layerLevel").setVisible(!endless_);
    node("layerEndless").setVisible(endless_);
    label("layerEndless/lblKilled").setTextParams(killed_);
    // An endless run moves one stage on right here: with stage 7 stored, its first boss is that of
    // stage 8, though the music was chosen from stage 7. Other runs are left as they are.
    incEndless();
    wireButtons();
    every(1ms, [this] { enterFrame(); });
}

BattleScene::~BattleScene() {
    ge_.unloadMap(true);
    ge_.uninit();
}

void BattleScene::exitScene() {
    ctx().mgr_plugin.UmengEndEvent(kTimedEvent);
}

// Keeps the stored values between 1 and the present maximum: a stored 0 starts at 1, and 250 with
// a maximum of 180 starts at 180. It runs before the first updateHud() and again in onLoaded(),
// once the current buffs are cleared.
void BattleScene::setStartValues() {
    Stats& stats = player().stats;
    stats.setHP(std::max(1.0, std::min(values().getInt("last_hp"), stats.getMaxHP())));
    stats.setMP(std::max(1.0, std::min(values().getInt("last_mp"), stats.getMaxMP())));
}

// The branch is chosen at compile time from the event's type. An event type without a branch
// compiles and is silently ignored, so a new one needs its own branch here.
void BattleScene::onGEEvent(const BattleEvent& event) {
    std::visit(
        [this]<class Event>(const Event& happened) {
            if constexpr (std::is_same_v<Event, event::LoadBegan>) {
                isLoaded_ = false;
            } else if constexpr (std::is_same_v<Event, event::Loaded>) {
                onLoaded();
            } else if constexpr (std::is_same_v<Event, event::UpdateCoin>) {
                updateCoin();
            } else if constexpr (std::is_same_v<Event, event::UpdateHud>) {
                hudDirty_ = true;
            } else if constexpr (std::is_same_v<Event, event::Paused>) {
                pauseCooldowns(true);
            } else if constexpr (std::is_same_v<Event, event::Resumed>) {
                pauseCooldowns(false);
            } else if constexpr (std::is_same_v<Event, event::Levelup>) {
                openOver("pop_levelup", Effect::fade, 300ms);
            } else if constexpr (std::is_same_v<Event, event::BuffAdded>) {
                onBuffAdded(happened.buff);
            } else if constexpr (std::is_same_v<Event, event::BuffRemoved>) {
                onBuffRemoved(happened.buff);
            } else if constexpr (std::is_same_v<Event, event::BuffUpdated>) {
                if (buffRows_) buffRows_->update();
            } else if constexpr (std::is_same_v<Event, event::SkillChanged>) {
                updateSkill();
            } else if constexpr (std::is_same_v<Event, event::UpdateDistance>) {
                onDistance(happened.distance);
            } else if constexpr (std::is_same_v<Event, event::MonsterKilled>) {
                onMonsterKilled(happened.monster);
            } else if constexpr (std::is_same_v<Event, event::Shaking>) {
                Random& random = ctx().platform.random;
                const Point jiggle{static_cast<double>(random.between(-1, 1)),
                                   static_cast<double>(random.between(-1, 1))};
                // Each jolt is measured from the resting place, not from the last jolt, so the
                // layer cannot drift away however long the shaking lasts.
                layerGame_.setPosition(layerGameHome_ + jiggle);
            } else if constexpr (std::is_same_v<Event, event::Shaked>) {
                layerGame_.setPosition(layerGameHome_);
            } else if constexpr (std::is_same_v<Event, event::Hurt>) {
                tourTrigger(&ge_);
            } else if constexpr (std::is_same_v<Event, event::Reborn>) {
                // From now on the next fall leads to the defeat screen instead of the dialog.
                // isGameOver_ must be cleared too, or onGameOver() would ignore that fall.
                reborn_ = true;
                isGameOver_ = false;
                setSkillButtonsEnabled(true);
                hudDirty_ = true;
            } else if constexpr (std::is_same_v<Event, event::GameOver>) {
                onGameOver();
            }
        },
        event);
}

void BattleScene::onLoaded() {
    isLoaded_ = true;
    // Has to come before the stored buffs are put on, or it would wipe them from the stats again.
    player().stats.clearCurrentBuff();
    setStartValues();
    hero().walk(1);
    putStoredBuffsOn();
    hudDirty_ = true;
    tourTrigger(&ge_);
}

void BattleScene::putStoredBuffsOn() {
    const double now = game().getTimeStamp();
    for (const StoredBuff& stored : player().buffs.getStoredBuff()) {
        const BuffRow* row = tables().buffData.find(stored.buff);
        if (!row) continue;
        const SkillRow* skill = row->skill.empty() ? nullptr : tables().skillData.find(row->skill);
        // A buff that belongs to a skill lasts as long as the skill says; the buff's own duration
        // counts only without one.
        const Millis full = skill ? skill->duration : row->duration;
        const Millis left = std::min(full, Millis(floorToInt64((stored.expired - now) * 1000)));
        // The time already used up is passed as a negative offset: with 10 s in full and 4 s left,
        // addBuff() gets -6 s. A buff that has run out gives 0 or less and is skipped.
        if (left > 0ms && left <= full) hero().addBuff(stored.buff, hero(), left - full, true);
    }
}

void BattleScene::onBuffAdded(const Buff& buff) {
    Stats& stats = player().stats;
    stats.restoreProperties();
    stats.setCurrentBuff(buff.id, true);
    addBuffLayer(buff);
    const BuffRow& row = buff.buffData;
    if (!row.effect.empty()) hero().addBGAni(row.effect, row.effect_depth);
    if (row.player_whirl) hero().whirl();
}

void BattleScene::onBuffRemoved(const Buff& buff) {
    Stats& stats = player().stats;
    stats.setCurrentBuff(buff.id, false);
    removeBuffLayer(buff);
    const BuffRow& row = buff.buffData;
    // Only a hero that still whirls walks on: the end of a whirl never raises the dead.
    if (row.player_whirl) hero().endWhirl();
    // Whatever the shield had left to absorb ends with its buff.
    if (buff.id == buffs::kShield) hero().shield = 0;
    if (!row.effect.empty()) hero().removeBGAni(row.effect);
    stats.restoreProperties();
}

// The first chance comes at 20, not at 10, and then at 30, 40 and so on. It is only a chance,
// because addMonster() refuses while the last wave still counts.
void BattleScene::onDistance(int distance) {
    if (distance > kWaveSpacing && distance % kWaveSpacing == 0) addMonster();
}

bool BattleScene::addMonster() {
    if (bossKilled_) return false;
    // With no monster left in the world the count starts afresh, so a count that kills did not
    // bring down to 0 cannot block every later wave.
    if (ge_.getMonsterCount() == 0) currentMonsterCount_ = 0;
    if (currentMonsterCount_ > 0 || stageData_.enemies.empty()) return false;

    Random& random = ctx().platform.random;
    currentMonsterCount_ = random.between(stageData_.min, stageData_.max);
    for (int i = 1; i <= currentMonsterCount_; ++i) {
        // Drawn anew for each monster, so one wave may hold the same kind several times, and a
        // kind listed twice comes twice as often.
        const std::string& monsterId =
            stageData_
                .enemies[static_cast<std::size_t>(random.between(1, std::ssize(stageData_.enemies)) - 1)];
        const int spacing = random.between(30, 60);
        const int ahead = random.between(150, 250);
        // The first monster stands 180 to 310 ahead of the hero, the third 240 to 430. Both
        // numbers are rolled for each monster, so a later one may stand nearer than an earlier
        // one.
        const double x = hero().x + i * spacing + ahead;
        const double y = random.between(-8, 8);
        ge_.addMonster(monsterId, stageData_.level, x, y);
    }
    return true;
}

void BattleScene::addBoss() {
    if (bossAdded_) return;
    bossAdded_ = true;
    // The boss counts as part of the wave, so no new wave comes while it lives.
    ++currentMonsterCount_;
    showtip("tip.boss", text(stageData_.boss + ".name"));
    ge_.addMonster(stageData_.boss, stageData_.level, hero().x + kBossAhead, 0);
}

// Every kill counts towards the stage, the boss's too. In an endless run incEndless() sets that
// count back to 0 straight after a boss, so the next stretch starts empty.
void BattleScene::onMonsterKilled(const Monster& monster) {
    label("layerEndless/lblKilled").setTextParams(killed_);
    --currentMonsterCount_;
    Progress& progress = player().progress;
    progress.setStageKilled(progress.getStageKilled() + 1);

    const bool isBoss = monster.monsterData.is_boss;
    if (isBoss && endless_) {
        ++killed_;
        if (endlessData_ && killed_ >= endlessData_->boss_count)
            values().set("endless_reward_need_claim", true);
        incEndless();
    }
    updateStage();
    // Runs after updateStage(), so the bar has shown this kill before winStage() resets the count.
    // The check of bossKilled_ keeps a second boss from winning the stage twice.
    if (isBoss && !endless_ && !bossKilled_) winStage(monster);
    label("layerEndless/lblKilled").setTextParams(killed_);
    tourTrigger(&ge_);
}

void BattleScene::winStage(const Monster& boss) {
    // Copied first, because clearMonster() may do away with the monster behind the reference, and
    // the timer needs the id three seconds later.
    const std::string bossId = boss.monsterData.id;
    ge_.clearMonster();
    Progress& progress = player().progress;
    progress.setStageKilled(0);
    if (!reward_) {
        // The stage stops at the last one, and the best stage never falls: winning stage 3 with a
        // best of 9 makes 4 the current stage and leaves 9 the best.
        progress.setStage(std::min(tables().stageData.size(), progress.getStage() + 1));
        values().set("best_stage", std::max(progress.getBestStage(), progress.getStage()));
    }
    bossKilled_ = true;
    hero().victory();
    ctx().mgr_audio.stopMusic();
    audio("victory");
    button("btnItem").setEnabledAni(false);
    // Such a battle stays on this screen after the victory; the progress above has been stored all
    // the same.
    if (noFinish_) return;
    victoryTimer_ = after(kVictoryDelay, [this, bossId] { finishStage(bossId); });
}

void BattleScene::finishStage(const std::string& bossId) {
    ctx().mgr_plugin.UMengOnEvent("stageFinished");
    SceneManager& scenes = ctx().platform.scenes;
    // Asks stageId_, the stage just won, because the progress has already moved on. Of 50 stages,
    // winning 49 puts the progress at 50 but still leads to the finished screen; only winning 50
    // ends the game.
    if (stageId_ >= tables().stageData.size() && !reward_) {
        gotoScene("scn_gameover", 300ms);
        return;
    }
    const StageFinishedParams finished{
        .monsterId = bossId, .stageId = stageId_, .reward = reward_, .craftLevel = craftLevel_};
    scenes.gotoScene("scn_stage_finished", {SceneEffect::slideUp, 500ms, finished});
}

void BattleScene::updateStage() {
    if (reward_) {
        label("lblStageLevel").setText(text("scn_game.battle"));
    } else if (endless_) {
        label("lblStageLevel").setTextParams(stageData_.id, text("map." + mapId_ + ".name"));
    } else {
        label("lblStageLevel")
            .setTextParams(stageData_.id, text("stage" + std::to_string(stageData_.id) + ".name"));
    }
    // At least 1, since it divides below. Kills beyond the total are cut off, so the bar never
    // overruns.
    const int total = std::max(1, stageData_.total_enemy);
    const int kills = std::min(player().progress.getStageKilled(), total);
    label("lblStageEnemy").setText(std::to_string(kills) + "/" + std::to_string(total));

    TuiNode& bar = node("ccbDistance");
    const double end = bar.node("sprSkull").orgX;
    ProgressBar(bar).setProgress(kills, total);
    TuiNode& point = bar.node("sprPoint");
    // The marker travels towards the skull's original place: with that at 200, 3 kills of 5 put it
    // at 120.
    point.setPosition({end * kills / total, point.y});
    point.setVisible(kills < total);

    if (kills >= total && !bossShown_) {
        // Set at once rather than in the timer, so that another updateStage() before it fires
        // cannot call the boss twice.
        bossShown_ = true;
        after(kBossDelay, [this] {
            TuiNode& coming = node("sprBossComing");
            // Three blinks, 3 seconds in all. Nothing waits for them: the music changes and the
            // boss is added as they begin.
            animate(coming, {{.time = kBlink, .alpha = 1},
                             {.time = kBlink, .alpha = 0},
                             {.time = kBlink, .alpha = 1},
                             {.time = kBlink, .alpha = 0},
                             {.time = kBlink, .alpha = 1},
                             {.time = kBlink, .alpha = 0}});
            ge_.playBgm("boss");
            addBoss();
        });
    }
}

// Prepares the next stretch of an endless run, at the start and after each boss. Clearing the
// three boss flags lets updateStage() announce another boss; the map stays the same.
void BattleScene::incEndless() {
    if (!endless_) return;
    // Keeps the record: a run shorter than the best one does not lower it.
    values().set("endless_killed", std::max(values().getInt("endless_killed"), static_cast<double>(killed_)));
    label("layerEndless/lblKilled").setTextParams(killed_);
    bossKilled_ = bossAdded_ = bossShown_ = false;
    // Once the last stage is reached, the run goes on with that stage's monsters and boss.
    stageId_ = std::min(tables().stageData.size(), stageId_ + 1);
    stageData_ = tables().stageData.at(stageId_);
    stageData_.total_enemy = kEndlessKillsBeforeBoss;
    player().progress.setStageKilled(0);
    updateStage();
}

void BattleScene::onGameOver() {
    if (isGameOver_) return;
    ge_.pauseMapBgm();
    audio("defeat");
    isGameOver_ = true;
    setSkillButtonsEnabled(false);
    {
        const auto together = values().batch();
        player().buffs.clearStoredBuff();
        // The next battle reads these in setStartValues(), so it begins with a whole hero.
        values().set("last_hp", player().stats.getMaxHP());
        values().set("last_mp", player().stats.getMaxMP());
    }
    // After a revive there is no second offer. The first fall opens the dialog directly instead of
    // through openOver(), so the world is not paused for it.
    if (reborn_) {
        ctx().platform.scenes.gotoScene("scn_defeat", {SceneEffect::crossFade, 300ms});
        return;
    }
    ctx().platform.stage.releaseFocus();
    showDialog(std::string(kDefeatDialog), Effect::fade, 300ms, DefeatParams{ge_});
}

void BattleScene::onPlugin(const PluginEvent& event) {
    // The pause popup is only for a battle still being fought. The player is checked before
    // hero(), which dereferences it.
    if (isGameOver_ || !isLoaded_ || bossKilled_ || !ge_.player() || hero().isDead()) return;
    if (event.message != "OnPause" || ctx().mgr_popup.isSceneLoaded("pop_paused")) return;
    updateHud();
    openOver("pop_paused", Effect::fade, 300ms);
}

// Popups over the battle

void BattleScene::openOver(const std::string& popup, Effect effect, Millis time, std::any params) {
    if (!ctx().mgr_popup.isDefined(popup)) return;
    // Paused before the popup is shown, and only if nothing holds the world yet, so that one
    // resume later matches one pause.
    if (!std::exchange(heldForPopups_, true)) ge_.pauseForPopup();
    showDialog(popup, effect, time, std::move(params));
    // Compares the hold with what is really open: if the popup did not appear and nothing else
    // holds the world, it runs again.
    syncPopupPause();
}

// Also catches popups that were not opened through openOver(). The music stops for each of them,
// the defeat dialog included.
void BattleScene::overlayBegan(const std::string& /*popupName*/) {
    ge_.pauseMapBgm();
    syncPopupPause();
}

void BattleScene::overlayEnded(const std::string& /*popupName*/, const std::any& params) {
    // A popup closed without a result carries an empty value of another type and falls through to
    // the usual resume.
    if (params.type() == typeid(BackToMainmenu) && ctx().mgr_popup.openNames().empty()) {
        gotoScene("scn_mainmenu", 300ms);
        return;
    }
    syncPopupPause();
    hudDirty_ = true;
}

// Acts only on a change: with two popups open, closing one keeps the world paused, and closing the
// second resumes it once.
void BattleScene::syncPopupPause() {
    const auto open = ctx().mgr_popup.openNames();
    const bool held =
        std::ranges::any_of(open, [](const std::string& name) { return name != kDefeatDialog; });
    if (held && !heldForPopups_) {
        heldForPopups_ = true;
        ge_.pauseForPopup();
    } else if (!held && heldForPopups_) {
        heldForPopups_ = false;
        ge_.resumeAfterPopups();
    }
    // Unlike the hold, this counts the defeat dialog too, so the music and display also return
    // after a revive.
    const bool wasOpen = std::exchange(anyPopupOpen_, !open.empty());
    if (wasOpen && open.empty()) afterLastPopup();
}

void BattleScene::afterLastPopup() {
    if (isLeaving()) return;
    ge_.resumeMapBgm();
    ge_.updateSkill();
    updateHud();
    // The player may not be there yet if a popup closes early. A fallen or victorious hero must
    // not be set walking.
    if (ge_.player() && !hero().isDead() && !hero().isVictory()) {
        hero().stopWalk(hero().direction());
        hero().walk(1);
    }
    tourTrigger(&ge_);
}

void define_scn_game(Context& ctx) {
    defineScreen<BattleScene>(ctx, "scn_game");
}

}  // namespace bw
