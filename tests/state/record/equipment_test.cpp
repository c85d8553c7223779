/*
 * Checks what a hero may wear, how gear moves between bag and body, and what follows from the gear
 * worn: bullet, attack range, sweep rate and look. The tests edit the fixture's table rows, act
 * through the record's Equipment, and read the outcome from it or from the stored bag string. Here
 * equip puts an item on without its having been in the bag, while equipFromBag takes it from there
 * and has to find room for whatever it displaces. Item ids may carry a leading digit, as in
 * 2thing, though the tables hold the plain id.
 */
#include "support/record_test.h"

namespace bw {
namespace {

class EquipmentTest : public test::RecordTest {
protected:
    Equipment& equipment = rec.equipment;
};

TEST_F(EquipmentTest, LevelCareerAndStyleDecideWhatCanBeWorn) {
    // Adds the row again under one id for every call, so a case sees just its own slot, style,
    // career and level. The hero is career 1 at level 1: "1" and "all" pass, "2" fails, and an
    // item of level 2 is out of reach.
    const auto canWear = [&](EquipSlot slot, const char* style, const char* career = "all", int level = 1) {
        ItemRow& item = tables.itemsData.add(test::gear("thing", slot, style));
        item.career = career;
        item.level = level;
        return equipment.canEquip("2thing");
    };
    EXPECT_TRUE(canWear(EquipSlot::shoes, "plate"));
    EXPECT_FALSE(canWear(EquipSlot::head, "sword"));
    EXPECT_FALSE(canWear(EquipSlot::hand, "plate"));
    EXPECT_TRUE(canWear(EquipSlot::cape, "silk"));
    EXPECT_TRUE(canWear(EquipSlot::ring, "", "warden"));
    EXPECT_TRUE(canWear(EquipSlot::ring, "", "1"));
    EXPECT_FALSE(canWear(EquipSlot::ring, "", "2"));
    EXPECT_FALSE(canWear(EquipSlot::ring, "", "all", 2));
    EXPECT_FALSE(equipment.equip("potion"));
}

// What can never change is told before the level, which time mends.
TEST_F(EquipmentTest, ARefusalNamesTheLastingReasonFirst) {
    using enum EquipRefusal;
    // The three refused rows all carry level 9 too, so they show which reason wins: career and
    // style both come before the level. The ring has a style of its own, but a ring is not judged
    // by style, which leaves the level as its reason.
    const struct {
        EquipSlot slot;
        const char* style;
        const char* career;
        int level;
        std::optional<EquipRefusal> why;
    } cases[] = {
        {EquipSlot::head, "plate", "all", 1, std::nullopt},
        {EquipSlot::head, "plate", "2", 9, otherCareer},
        {EquipSlot::head, "sword", "all", 9, otherStyle},
        {EquipSlot::ring, "sword", "1", 9, levelTooLow},
    };
    for (const auto& [slot, style, career, level, why] : cases) {
        ItemRow& item = tables.itemsData.add(test::gear("thing", slot, style));
        item.career = career;
        item.level = level;
        EXPECT_EQ(equipment.whyCannotEquip("3thing"), why) << style << " " << career << " " << level;
    }
    EXPECT_EQ(equipment.whyCannotEquip("potion"), notWearable);
    EXPECT_EQ(equipment.whyCannotEquip("ghost"), notWearable);
}

TEST_F(EquipmentTest, EquippingTakesFromTheExactStackInOneSave) {
    // Three stacks look alike but for digit and count, so the place decides. Place 3 of bag 1
    // drops from sword:2 to sword:1, and the 0sword that was in the hand lands in the first free
    // place behind it.
    values.set("bag1", "5sword:1|sword:1|sword:2");
    equipment.equip("0sword");
    EXPECT_EQ(savesDuring([&] { equipment.equipFromBag("sword", BagPlace{1, 3}); }), 1);
    EXPECT_THAT(values.getString("bag1"), testing::StartsWith("5sword:1|sword:1|sword:1|0sword:1|:0|"));
    EXPECT_EQ(equipment.getEquipHand(), "sword");

    values.set("bag1", "5helm:1|helm:1");
    EXPECT_EQ(equipment.equipFromBag("helm"), EquipResult::equipped);
    EXPECT_THAT(values.getString("bag1"), testing::StartsWith("5helm:1|:0|"));
    // No plain helm is left in the bag, yet the call succeeds because that very helm is worn. The
    // 2helm is neither worn nor carried, and the 5helm does not stand in for it.
    EXPECT_EQ(equipment.equipFromBag("helm"), EquipResult::equipped) << "in place of itself";
    EXPECT_EQ(equipment.equipFromBag("2helm"), EquipResult::cannotEquip);
}

TEST_F(EquipmentTest, ATwoHandedWeaponNeedsRoomForBothHands) {
    equipment.equip("sword");
    equipment.equip("shield");
    rec.bag.addItemToBag("bow", 1);
    fillBag();
    EXPECT_EQ(equipment.equipFromBag("bow"), EquipResult::bagFull);
    EXPECT_EQ(equipment.getEquipOffhand(), "shield");

    // With one place free the shield moves into it, and then the sword has nowhere to go. The call
    // is refused although the off-hand is already empty, and the place that the bow itself would
    // leave is not counted.
    rec.bag.removeExactItem("junk0", 1);
    EXPECT_EQ(equipment.equipFromBag("bow"), EquipResult::bagFull);
    EXPECT_EQ(equipment.getEquipOffhand(), "");
    EXPECT_EQ(equipment.getEquipHand(), "sword");

    // The second free place takes the sword, so the bow goes on. It then holds both hands, which
    // is why the shield is turned away.
    rec.bag.removeExactItem("junk1", 1);
    EXPECT_EQ(equipment.equipFromBag("bow"), EquipResult::equipped);
    EXPECT_EQ(equipment.equipFromBag("shield"), EquipResult::handsFull);
}

TEST_F(EquipmentTest, TheBulletIsTheHandsThenTheOffhandsThenTheFist) {
    // Shares no base class with the real hero: resetAttackRange is all that
    // updatePlayerAttackRange is given to work with.
    struct {
        double range = 0;
        void resetAttackRange(double to) { range = to; }
    } hero;
    equipment.equip("shield");
    EXPECT_EQ(equipment.getBullet().id, "fist");
    // The dagger goes to the off-hand in place of the shield, so the hand still has no bullet and
    // the off-hand's is used.
    equipment.equip("dagger");
    EXPECT_EQ(equipment.getHandBullet(), nullptr);
    EXPECT_EQ(equipment.getBullet().id, "stab");
    equipment.equip("bow");
    equipment.updatePlayerAttackRange(hero);
    EXPECT_EQ(hero.range, 120);
}

TEST_F(EquipmentTest, TheSweepRateFollowsTheLevelsWorn) {
    rec.level.setLevel(10);
    EXPECT_EQ(equipment.getSweepRate(2), 0);
    tables.itemsData.at("ring").level = 5;
    equipment.equip("ring");
    EXPECT_EQ(equipment.getSweepRate(2), 17) << "5 per cent, times 3.3";
    // setEquip does not ask whether the item fits the slot, which lets a ring fill them all. The
    // 45 is nine times level 5, and the rate stops at 100.
    for (const EquipSlot slot : allOf<EquipSlot>()) equipment.setEquip(slot, "ring");
    EXPECT_EQ(equipment.getEquipedLevel(), 45);
    EXPECT_EQ(equipment.getSweepRate(2), 100);
}

// Writes every call into one string, so a single comparison checks the models, the arguments and
// the order of dressing.
struct Mannequin final : Dressable {
    void changeBody(int model) override { note("body", model); }
    void changeHair(int model) override { note("hair", model); }
    void changeBeard(int model) override { note("beard", model); }
    void changeFace(std::string_view style, int model) override { note(style, model); }
    void changeHat(int model, bool longEars) override { note(longEars ? "earhat" : "hat", model); }
    void changeCloth(int model, std::string_view sexual) override { note(sexual, model); }
    void changePants(int model) override { note("pants", model); }
    void changeCape(int model) override { note("cape", model); }
    void changeHand(int model) override { note("hand", model); }
    void changeOffhand(int model) override { note("offhand", model); }

    void note(std::string_view part, int model) { notes += fmt::format("{}:{} ", part, model); }
    std::string notes;
};

TEST_F(EquipmentTest, TheHeroIsDressedHairBeforeHatAndTheHatFollowsTheBodysEars) {
    tables.bodyData.add({.long_ears = true});
    // The hero's body model 2 is the row with long ears added above, and this is what turns the
    // hat into an earhat.
    CareerRow& career = tables.characterData.at(1);
    career.model_body = 2;
    career.model_hair = 3;
    career.model_face = 4;
    tables.itemsData.at("helm").model = 5;
    tables.itemsData.at("sword").model = 6;
    equipment.equip("helm");
    equipment.equip("3sword");
    equipment.setEquipCape("sword");  // its model would be no row of the capes

    Mannequin mannequin;
    equipment.updatePlayer(mannequin);
    EXPECT_EQ(mannequin.notes,
              "body:2 hair:3 beard:0 face1:4 earhat:5 male:0 pants:0 cape:0 hand:6 offhand:0 ");
}

}  // namespace
}  // namespace bw
