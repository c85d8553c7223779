// Building a stage and taking it down, and its music.
#include "battle/world/gameengine.h"

#include "battle/world/floor_ring.h"
#include "battle/world/loading_curtain.h"
#include "battle/world/obj_bullet.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "battle/world/pickups.h"
#include "battle/world/scenery.h"
#include "state/context.h"

namespace bw {
namespace {

// A stage change hangs on the curtain's cues: the old scenery goes once it has closed, the new
// stage is built behind it, and the listener hears `Loaded` after it has opened. The first build
// makes the hero and the frame task, and later builds keep them. `loadMap` leaves the actors
// alone, so `switchMap` calls `unloadMap` before it. The music is apart from this and remembers
// only the last name given to `playBgm`.
constexpr Point kHeroStart{0, -20};

template <class Kind>
void removeAllOf(std::vector<Kind*>& actors) {
    // The list is emptied before the first removal, so nothing that a removal sets off can find a
    // half-cleared one.
    for (Kind* actor : std::exchange(actors, {})) actor->removeSelf();
}

}  // namespace

void GameEngine::loadMap(const std::string& mapId) {
    // Looked up before any event or change, so that an unknown id leaves the present stage as it
    // was.
    const MapRow& map = ctx.mgr_game.tables().mapData.at(mapId);
    onEvent(event::LoadBegan{});
    onEvent(event::HideHint{});
    isLoaded_ = false;

    const auto announce = [this] {
        onEvent(event::Loaded{});
        onEvent(event::SimPadChanged{});
    };
    // A load that begins while an earlier curtain is still up replaces it, so that two never lie
    // over each other.
    if (curtain_) curtain_->removeSelf();
    curtain_ = ctx.platform.stage.overlays().add<LoadingCurtain>(
        ctx, mapId,
        LoadingCurtain::Cues{.onClosed = [this] { removeScenery(); },
                             .onBuild = [this, &map] { buildStage(map); },
                             .onOpened = announce});
}

void GameEngine::buildStage(const MapRow& map) {
    mapData_ = &map;
    scenery_ = std::make_unique<Scenery>(ctx, layerGame, map);
    if (floorRing_) floorRing_->removeSelf();
    floorRing_ = &groundLayer.add<FloorRing>(physics, Size{map.floor_width, map.floor_height});

    if (!player_) player_ = &fighterLayer.add<Player>(*this);
    if (!frameTask_) start();
    player_->setPosition(kHeroStart);
    player_->reset();
    // Undoes the `fixed` that `unloadMap` left on a hero who stays for the next map.
    player_->body.setType(BodyType::dynamic);
    dressHero();
    isLoaded_ = true;
    // The curtain runs on real time, so a stage can come up in the middle of a pause and must then
    // stand still too.
    if (isPaused()) holdStill();
}

void GameEngine::removeScenery() {
    if (scenery_) std::exchange(scenery_, nullptr)->remove();
}

void GameEngine::unloadMap(bool removeAll) {
    if (isAlive()) ctx.mgr_audio.stopSound();  // or they would be the next screen's sounds
    if (player_) player_->body.setType(BodyType::fixed);
    // A monster removed while it still counted as within reach would leave the hero striking at
    // nothing.
    for (Monster* monster : monsters_) monster->leaveReach();
    removeAllOf(monsters_);
    removeAllOf(coins_);
    removeAllOf(items_);
    removeAllOf(bullets_);
    if (!removeAll) return;

    if (player_) std::exchange(player_, nullptr)->removeSelf();
    removeScenery();
}

void GameEngine::switchMap(const std::string& mapId) {
    unloadMap();
    loadMap(mapId);
}

std::string GameEngine::mapID() const {
    return mapData_ ? mapData_->id : "";
}

void GameEngine::playBgm(const std::string& name) {
    bgm_ = name;
    playMapBgm();
}

void GameEngine::playMapBgm() {
    ctx.mgr_audio.stopMusic();
    ctx.mgr_game.audio(bgm_);
}

void GameEngine::pauseMapBgm() {
    ctx.mgr_audio.pauseMusic();
}

void GameEngine::resumeMapBgm() {
    if (!ctx.mgr_audio.resumeMusic()) playMapBgm();
}

}  // namespace bw
