/*
 * Dresses a doll made from small test tables and checks which sprite module stands in for each
 * base module. The fixture fills the tables, starts the game, sets the player's sprite data and
 * then adds the doll to the scenes.
 */
#include "widgets/spr_player.h"

#include "support/game_test.h"
#include "support/small_art.h"

namespace bw::test {
namespace {

class SprPlayerTest : public GameTest {
protected:
    SprPlayerTest() {
        addSmallDoll(tables);
        tables.body_cape = {{"small"}, {"large"}};
        start();
        game.playerSpriteData = ctx.asprite.newSpriteData(writeSprite(dir, "body", {"stand"}));
        doll = &platform.stage.scenes().add<SprPlayer>(ctx);
    }

    // Each pair is a base module and the one expected in its place. Only the expected name goes
    // through `normalModuleId`; the doll's answer is compared as it comes.
    void expectWorn(std::initializer_list<std::pair<std::string_view, std::string_view>> modules) const {
        for (const auto& [base, shown] : modules)
            EXPECT_EQ(doll->getReplacedModuleId(base), normalModuleId(shown)) << base;
    }

    // Set once the game has started. The fixture never deletes it, as the node was made by the
    // scenes.
    SprPlayer* doll = nullptr;
};

TEST_F(SprPlayerTest, ALookReplacesEveryBaseModule) {
    // The first 2 picks head, body, hand and leg together, "face2" with 5 gives fierce5, and the
    // weapon's 5 changes both weapon1 and drawn1.
    doll->dress({2, 3, 4, "face2", 5, 2, 3, 4, 2, 5, 2}, "male");
    expectWorn({{"head1", "head2"},
                {"body1_7", "body2_7"},
                {"hand1", "hand2"},
                {"leg1_5", "leg2_5"},
                {"hair1", "hair3"},
                {"beard1", "beard4"},
                {"calm2", "fierce5"},
                {"cloth1_1", "cloth2_1"},
                {"pants1_5", "pants3_5"},
                {"hat1", "hat4"},
                {"small", "large"},
                {"weapon1", "weapon5"},
                {"drawn1", "drawn5"},
                {"offhand1", "offhand2"}});
}

TEST_F(SprPlayerTest, ModelZeroHidesAPartButOnlyAManGoesWithoutCloth) {
    doll->dress({}, "male");
    for (const char* base : {"hair1", "beard1", "calm2", "cloth1_7", "pants1_1", "hat1", "small", "weapon1",
                             "drawn1", "offhand1"})
        expectWorn({{base, kNoModule}});
    expectWorn({{"head1", "head1"}});

    // With "1" in place of "male", model 0 does not hide the cloth but shows cloth5_7.
    doll->changeCloth(0, "1");
    expectWorn({{"cloth1_7", "cloth5_7"}});
}

TEST_F(SprPlayerTest, AHatMayHideTheHairUntilItIsDressedAgainAndMakesRoomForLongEars) {
    doll->dress({.hair = 2, .hat = 3}, "male");
    doll->changeHat(2);
    expectWorn({{"hair1", kNoModule}, {"hat1", "hat2"}});

    // The hat is model 2 as before; body 4 is what turns it into eared2.
    updatePlayerSprite(*doll, {.models = {.body = 4, .hair = 2, .hat = 2}}, tables);
    expectWorn({{"hair1", "hair2"}, {"hat1", "eared2"}});
}

TEST_F(SprPlayerTest, AChangeShowsAtOnceOnlyWhileItPlays) {
    doll->setAnimation("stand");
    doll->setFrame(1);
    // The doll stands still here, so the new cape leaves the width at 10 until `play`.
    doll->changeCape(2);
    EXPECT_EQ(doll->drawnSize().width, 10);
    doll->play();
    EXPECT_EQ(doll->drawnSize().width, 20);
    doll->changeCape(1);
    EXPECT_EQ(doll->drawnSize().width, 10);
}

TEST_F(SprPlayerTest, AModelOrAFaceStyleThatTheTablesLackIsAnError) {
    EXPECT_THROW(doll->changeHair(6), TableError);
    EXPECT_THROW(doll->changeFace("face9", 1), TableError);
}

}  // namespace
}  // namespace bw::test
