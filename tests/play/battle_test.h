/// The shipped game, entered in a battle. Scenery and monsters whose art is not there yet get blank
/// stand-ins, so that the rules can be played on the shipped tables meanwhile; whatever art is there is used.
#pragma once

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "playtest/screens.h"
#include "state/params/stage_finished_params.h"
#include "support/own_resources.h"
#include "support/small_art.h"

namespace bw::test {

/// In place of the victory screen: holds the parameters that it was entered with.
class VictoryStandIn final : public Scene {
public:
    explicit VictoryStandIn(StageFinishedParams given) : params(std::move(given)) {}
    StageFinishedParams params;
};

class BattleTest : public testing::Test {
public:
    /// A hero past the keeper's tutorial, whose steps would pause the first battle.
    explicit BattleTest(DeviceKind device = DeviceKind::desktop, PixelSize screen = PlatformOptions{}.screen)
        : device_(device), screen_(screen) {
        game.player().tour.skip();
        standInForMissingArt();
        game.platform().scenes.define("scn_stage_finished", [](const std::any& params) {
            const auto* given = std::any_cast<StageFinishedParams>(&params);
            return std::make_unique<VictoryStandIn>(given ? *given : StageFinishedParams{});
        });
    }

    /// Enters it as `playtest drive` does, and waits until the curtain is open.
    void enter(const Json& params = Json::object()) {
        playtest::enterScene(game, "scn_game", params);
        game.untilScene("scn_game");
        ASSERT_TRUE(game.until([this] { return battle().isBattleLoaded(); }, 10s));
    }

    BattleScene& battle() {
        auto* scene = dynamic_cast<BattleScene*>(game.platform().scenes.current());
        if (!scene) throw std::logic_error("no battle is being fought");
        return *scene;
    }
    bool inBattle() { return dynamic_cast<BattleScene*>(game.platform().scenes.current()) != nullptr; }
    GameEngine& world() { return battle().world(); }
    Player& hero() { return *world().player(); }
    Stats& stats() { return game.player().stats; }

    /// Runs until it holds, a few minutes of game time at most.
    bool until(const std::function<bool()>& condition, Millis limit = 300s) {
        return game.until(condition, limit);
    }

    /// After its death the hero must stand up again, or the battle must be left.
    void dieAtOnce() {
        stats().setHP(1);
        ASSERT_TRUE(until([this] { return !inBattle() || battle().isGameOver(); }));
    }

private:
    DeviceKind device_;
    PixelSize screen_;

public:
    TempDir dir;
    OwnResources res{dir};
    Game game{gameOptions()};

private:
    AppOptions gameOptions() {
        AppOptions options = res.options();
        options.platform.folders.res = dir / "res";
        options.platform.device = device_;
        options.platform.screen = screen_;
        return options;
    }

    void standInForMissingArt() {
        const auto missing = [this](const fs::path& name) { return !fs::exists(dir / "res" / name); };
        const Json maps = Json::parse(dir.read("res/dat/map.jsn"));
        for (const auto& [id, map] : maps.items()) {
            for (const char* part : {"bg", "floor", "layer1", "layer2", "layer3"}) {
                const std::string image = map.value(part, "");
                if (!image.empty() && missing(fs::path("images/map") / image))
                    writeBlankImage(dir, "images/map/" + image, 480, 120);
            }
        }
        const Json monsters = Json::parse(dir.read("res/dat/monster.jsn"));
        for (const auto& [id, monster] : monsters.items()) {
            const std::string sprite = monster.value("sprite", "");
            if (sprite.rfind("sprite_", 0) == 0 && missing("dat/" + sprite + ".jsn"))
                writeSprite(dir, sprite.substr(7),
                            {"stand", "walk", "alert", "retreat", "attack", "hurt", "die"});
        }
    }
};

}  // namespace bw::test
