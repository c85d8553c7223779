#include "state/define_screen.h"
#include "town/screens.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

/// Pays what the hero earned while the game was away, once for each time away, and leads back to the hall.
class IdleRewardScene final : public GameScene {
public:
    explicit IdleRewardScene(Context& ctx) : GameScene(ctx, "scn_suspend.tui") {
        animateForever(node("sprCircle"), {{.time = 0ms, .rotation = 0}, {.time = 10000ms, .rotation = 359}});
        TuiNode& awesome = node("sprAwesome");
        animate(awesome,
                {{.time = 0ms, .xScale = 5, .yScale = 5},
                 {.time = 400ms},
                 {.time = 150ms, .xScale = 1, .yScale = 1}},
                [this] { burst(); });

        showHero();
        const Reward reward = collect();
        label("lblDesc").setTextParams(reward.kills);
        label("lblCoins").setText(reward.coins);
        label("lblExp").setText(reward.exp);
        const int crafted = player().crafting.getFinishedTaskCount();
        label("lblCraft").setTextParams(crafted);
        node("lblCraft").setVisible(crafted > 0);
        if (reward.levelledUp) showDialog("pop_levelup", Effect::fromTop, 300ms);

        onRelease("btnContinue", [this] { gotoScene("scn_hall"); });
    }

    void onShown() override { audio("awesome"); }

private:
    struct Reward {
        double kills = 0, coins = 0, exp = 0;
        bool levelledUp = false;
    };

    /// The reward and the clearing of its stamp are one batch, so that it is paid once or not at all. A
    /// clock set back behind the stamp pays nothing.
    Reward collect() {
        const auto together = values().batch();
        Reward reward{player().idle.getIdleKilled(), player().idle.getIdleCoin(), player().idle.getIdleExp()};
        player().purse.addCoins(reward.coins);
        player().level.addExp(reward.exp, [&reward] { reward.levelledUp = true; });
        player().idle.clearStamp();
        return reward;
    }

    void showHero() {
        SprPlayer& hero = node("layerHero").add<SprPlayer>(ctx());
        hero.setScale(2);
        player().equipment.updatePlayer(hero);
        hero.play("victory", 1, [&hero] { hero.play("stand"); });
    }

    void burst() {
        TuiNode& awesome = node("sprAwesome");
        AParticle& particles = ctx().aparticle;
        if (Emitter* stars = particles.getEmitter(particles.newOneShotEmitter("star", 0, 0))) {
            node("layerBG").insert(*stars);
            stars->setPosition(node("layerBG").contentToLocal(awesome.localToContent()));
        }
    }
};

}  // namespace

void define_scn_suspend(Context& ctx) {
    defineScreen<IdleRewardScene>(ctx, "scn_suspend");
}

}  // namespace bw
