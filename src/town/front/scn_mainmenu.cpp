#include "common/core/sptools.h"
#include "platform/display/capture.h"
#include "platform/sdl/image_file.h"
#include "state/define_screen.h"
#include "town/front/entry_route.h"
#include "town/front/login_choice.h"
#include "town/front/remote_grants.h"
#include "town/front/screens.h"
#include "town/hall/hall_room.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

constexpr int kSparksPerSecond = 2;
constexpr double kBackdropScale = 1.05;
constexpr double kHeroLift = 22, kPlinthLift = 10;  ///< Above where the layout puts them.
constexpr double kRiseFrom = 50;                    ///< Below its place, as the title opens.
constexpr int kShakes = 9;
constexpr char kCaptureFile[] = "capture2.png";

/// The game's name over the Great Clock, the hero before it, and the way in.
class TitleScene final : public GameScene {
public:
    explicit TitleScene(Context& ctx) : GameScene(ctx) {
        game().tarnwhistleTest();
        ctx.mgr_ads.adbarDownload();
        loadLayout(*this, "scn_mainmenu.tui");

        node("sprBG").setScale(kBackdropScale);
        TuiNode& stand = node("layerCharacter");
        stand.y -= kHeroLift;
        node("layerCharacter/sprStage").y -= kPlinthLift;
        node("layerStage").setVisible(false);

        addLoop(node("layerFire1"), "fire");
        addLoop(node("layerFire2"), "fire").setFrame(3);
        SprPlayer& hero = stand.add<SprPlayer>(ctx);
        player().equipment.updatePlayer(hero);
        hero.play("stand");

        label("lblVer").setTextParams(ctx.cfg.version);
        node("lblVer").setVisible(false);
        blinkCaption();
        rise(stand);
        playTitle();
        startEmitter(ctx, node("layerBottom"), "flame_spark", kSparksPerSecond);

        if (const TourStep* step = player().tour.getCurrentTourData(); step && step->id == 1) {
            player().tour.currentTourStep = 0;
            values().resetSettings();
        }
        ctx.mgr_plugin.showPageUI();

        onRelease("btnPlay", [this] { play(); });
    }

private:
    void exitScene() override { ctx().platform.alerts.setActivityIndicator(false); }

    /// Keeps a picture of the title in the temporary folder, once. Nothing calls it, and nothing sets the
    /// "captured" mark that would skip it.
    void captureOnce() {
        if (ctx().mgr_settings.getBool("captured")) return;
        Platform& platform = ctx().platform;
        savePng(captureNode(*this, 1 / platform.screenScale()), platform.files.path(Dir::temp, kCaptureFile));
    }

    void overlayEnded(const std::string& popupName, const std::any& params) override {
        if (popupName != "pop_login") return;
        const auto* choice = std::any_cast<LoginChoice>(&params);
        if (!choice) return;
        if (*choice == LoginChoice::guest) return playAsGuest();
        logIn();
    }

    void blinkCaption() {
        animateForever(node("layerButton/lblCaption"),
                       {{.time = 0ms, .alpha = 1},
                        {.time = 100ms, .xScale = 1, .yScale = 1, .alpha = 0},
                        {.time = 100ms, .xScale = 1.1, .yScale = 1.1, .alpha = 1},
                        {.time = 500ms}});
    }

    /// The hero comes up from below, trembling like the great clock's floor.
    void rise(TuiNode& stand) {
        Steps shake;
        for (int i = 0; i < kShakes; ++i) {
            shake.push_back({.time = 100ms, .x = 1, .delta = true});
            shake.push_back({.time = 100ms, .x = -1, .delta = true});
        }
        animate(stand, std::move(shake));
        const double restingY = stand.y;
        animate(stand, {{.time = 0ms, .y = restingY + kRiseFrom}, {.time = 2000ms, .y = restingY}});
    }

    /// The language's own lettering if there is one, and else the first.
    void playTitle() {
        AnimatedSprite& title =
            node("layerTitle")
                .add(ctx().asprite.newSprite(ctx().asprite.newSpriteData("dat/sprite_title.jsn")));
        const std::string suffix = "_" + ctx().mgr_lang.getLang();
        const auto own = [&title, &suffix](const std::string& animation) {
            return title.isAnimationExists(animation + suffix) ? animation + suffix : animation;
        };
        title.play(own("title"), 0, [&title, idle = own("title_idle")] { title.play(idle); });
    }

    void play() {
        audio("ok");
        const Device& device = ctx().platform.device;
        const bool asks = sptools::isiOS(device) || sptools::isWin(device) ||
                          (sptools::isAndroid(device) && ctx().mgr_plugin.isGameCenterAvailable());
        if (asks) {
            ctx().mgr_popup.show(
                "pop_login", {.isModal = true, .bgalpha = 0.75, .effect = Effect::fromTop, .time = 300ms});
        } else if (sptools::isAndroid(device)) {
            playAsGuest();
        }
    }

    void playAsGuest() {
        ctx().cfg.guest = true;
        enterPlay(ctx(), Login::guest);
    }

    void logIn() {
        Context& ctx = this->ctx();
        ctx.cfg.guest = false;
        Alerts& alerts = ctx.platform.alerts;
        if (!ctx.mgr_plugin.isGameCenterAvailable()) {
            alerts.setActivityIndicator(false);
            scope += alerts.show({"GameCenter", text("msgbox.gc_not_avaliable"), {"OK"}});
            return;
        }
        const std::string playerId = ctx.mgr_plugin.getGCPlayerID();
        const bool asked =
            ctx.cloud.downloadSettings(scope, ctx.cfg.productid, playerId,
                                       [this, playerId](bool stored) { downloaded(playerId, stored); });
        if (!asked) alerts.setActivityIndicator(false);
    }

    void downloaded(const std::string& playerId, bool stored) {
        // The player has gone on as a guest meanwhile.
        if (isLeaving()) return;
        Context& ctx = this->ctx();
        MgrSettings& store = ctx.mgr_settings;
        Alerts& alerts = ctx.platform.alerts;
        std::optional<SaveTable> copy;
        if (stored && !(copy = store.readTemp())) {
            // As if it had not come: the save stays as it is, and nothing goes up over the copy.
            alerts.setActivityIndicator(false);
            scope += alerts.show({"Network Error", "The copy in the cloud is no save of this game.", {"OK"}});
            return;
        }
        store.set("gameCenterID", playerId);
        alerts.setActivityIndicator(false);
        if (copy) {
            if (const auto refused = store.merge(std::move(*copy))) {
                // The save stays, and nothing goes up over the copy until it can be kept.
                scope += alerts.show({"Network Error", *refused, {"OK"}});
                return;
            }
        }
        ctx.cloud.Upload_Allowed = true;
        if (copy) {
            // A copy from another device may know the player by nothing, or by another name.
            store.set("gameCenterID", playerId);
            if (!store.getStr("remote_update").empty()) {
                applyRemoteGrants(game(), store);
                upload(playerId);
            }
            showtip(sptools::isAndroid(ctx.platform.device) ? "tip.cloud_logged" : "tip.gamecenter_logged");
        } else {
            upload(playerId);
        }
        enterPlay(ctx, Login::gameNetwork);
    }

    void upload(const std::string& playerId) {
        if (ctx().mgr_settings.saveToTemp()) ctx().cloud.uploadSettings(ctx().cfg.productid, playerId);
    }
};

}  // namespace

void define_scn_mainmenu(Context& ctx) {
    defineScreen<TitleScene>(ctx, "scn_mainmenu");
}

}  // namespace bw
