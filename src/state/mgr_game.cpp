/*
 * Wires the game's shared state together and starts it in stages. The constructor hands out
 * references to tables_ while it is still empty; init later moves the loaded tables into that same
 * object, so the references stay valid. values.init comes only after that, because the bounds for
 * the save are worked out from the tables. upload takes a waiting grant from the cloud's copy into
 * the save before sending it.
 */
#include "state/mgr_game.h"

#include "common/services/services.h"
#include "state/cst.h"
#include "state/save_bounds.h"
#include "state/test_probe.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

constexpr int kHighestSeed = 10000;

static_assert(cst::ANDROID_ID_INVALID == MgrPlugin::ANDROID_ID_INVALID);
constexpr std::string_view kPendingGrant = "remote_update";

}  // namespace

MgrGame::MgrGame(Services& services)
    : services_(services), values(services.mgr_settings, tables_), items(tables_, services.mgr_lang),
      daily(services.mgr_settings, values, tables_), toasts(services),
      playerRec(services, values, tables_, items, {commonSpriteData, [this] { audio("talk"); }}),
      TOVRA_GP(services.cfg, "TOVRA_GP"), IOS(services.cfg, "IOS"), TOVRA_TT(services.cfg, "TOVRA_TT") {
    // scope_ is the last member, so it is destroyed before playerRec, to which this listens.
    scope_ += playerRec.progress.scored.listen([&services](int bestStage) {
        services.mgr_plugin.setGCScore(services.cfg.gamecenter_leadboard, bestStage);
    });
}

void MgrGame::init() {
    // Loaded into a local, so that a failure here or in loadArt leaves tables_ and the save as
    // they were.
    Tables loaded = loadTables(services_.mgr_res);
    loadArt();
    init(std::move(loaded));
}

void MgrGame::loadArt() {
    services_.aparticle.init(services_.mgr_res.requireObj("dat/particle.jsn"));
    ASprite& asprite = services_.asprite;
    playerSpriteData = asprite.newSpriteData("dat/sprite_body.jsn");
    dustSpriteData = asprite.newSpriteData("dat/sprite_dust.jsn");
    sceneSpriteData = asprite.newSpriteData("dat/sprite_scene.jsn");
    weatherSpriteData = asprite.newSpriteData("dat/sprite_weather.jsn");
    commonSpriteData = asprite.newSpriteData("dat/sprite_common.jsn");
    bulletSpriteData = asprite.newSpriteData("dat/sprite_bullet.jsn");
    icons.load(services_.mgr_res);
}

void MgrGame::init(Tables tables) {
    tables_ = std::move(tables);
    // Must follow the move, since it indexes the recipes that have just arrived.
    tables_.craftIndexData = indexRecipes(tables_.craftData);
    services_.mgr_plugin.defaultPlacement = {.ios = IOS.other, .android = TOVRA_GP.other};
    beginTime_ = getTimer();
    monsterId = 0;

    const auto together = values.batch();
    services_.mgr_settings.holdToBounds([this](SaveTable& save) { return holdSaveToBounds(save, tables_); });
    values.init();
    // A seed of 0 or less counts as not drawn yet; a positive one is kept.
    if (values.getInt("random_seed") <= 0)
        values.set("random_seed", services_.platform.random.between(1, kHighestSeed));
}

void MgrGame::showtip(std::string_view textKey, const TextParams& params) {
    audio("tip");
    toasts.showAtTop(textKey, params);
}

std::optional<int> MgrGame::audio(std::string_view name) {
    const AudioRow* row = tables_.audioData.find(name);
    if (!row) return std::nullopt;
    // Only an effect returns a channel; music and an unknown name both give nullopt, so a caller
    // cannot tell those two apart.
    if (row->type == AudioType::sfx) return services_.mgr_audio.playSound(row->stem(), row->loop);
    services_.mgr_audio.playMusic(row->stem());
    return std::nullopt;
}

TimeStamp MgrGame::getTimeStamp() const {
    return services_.platform.calendar.now();
}

Millis MgrGame::getTimer() const {
    return services_.platform.loop.now();
}

void MgrGame::upload(std::function<void(const std::string&)> onDone) {
    // onDone is not called for a guest, nor when saveToTemp fails below.
    if (services_.cfg.guest) return;
    const std::string& appId = services_.cfg.productid;
    const std::string playerId = services_.mgr_plugin.getGCPlayerID();
    services_.cloud.downloadSettings(scope_, appId, playerId,
                                     [this, appId, playerId, onDone = std::move(onDone)](bool) {
                                         // Runs whatever the download reported, as the flag is
                                         // ignored, and before saveToTemp, so that the copy that
                                         // is sent includes the grant.
                                         keepPendingGrant();
                                         if (services_.mgr_settings.saveToTemp())
                                             services_.cloud.uploadSettings(appId, playerId, onDone);
                                     });
}

void MgrGame::keepPendingGrant() {
    MgrSettings& store = services_.mgr_settings;
    const auto copy = store.readTemp();
    if (!copy) return;
    const auto grant = copy->find(kPendingGrant);
    // With no copy to read, the local grant stays; a copy that lacks the key replaces it with an
    // empty optional.
    store.set(kPendingGrant, grant == copy->end() ? std::nullopt : std::optional(grant->second));
}

void MgrGame::tarnwhistleTest() {
    scope_ += sendTestProbe(services_);
}

}  // namespace bw
