/*
 * Turns a new save into one that is well advanced, by setting the game's records directly instead
 * of playing. Both public functions describe the wanted progress as a Reached and pass it to
 * playTo(), which sets level and progress first, then dresses the hero and fills the bag from the
 * content tables, and last sets health, crafts and a quest. The order matters, because later steps
 * read what earlier ones set.
 */
#include "playtest/mid_game.h"

namespace bw::playtest {
namespace {

/// How far a made save has come.
struct Reached {
    // Also the highest item level that fillBag() puts in the bag.
    int level = 0;
    int stage = 0;
    int craftLevel = 0;
};

constexpr Reached kMidGame{.level = 12, .stage = 9, .craftLevel = 3};

/// The best that the hero may wear, in qualities that show every tint.
void dress(RecPlayer& player, const Tables& tables) {
    // Counts pieces put on, including those replaced later. The digit before an item's id runs
    // from 1 to 5 and starts again, so the sixth piece gets 1.
    int quality = 0;
    for (const ItemRow& item : tables.itemsData) {
        if (!item.equip_type || !player.equipment.canEquip(item.id)) continue;
        const ItemRow* worn = player.equipment.worn(*item.equip_type);
        // Restricts the hand slot to swords; pieces for other slots pass whatever their style.
        const bool swordsman = item.equip_type != EquipSlot::hand || item.style == "sword";
        // Only a strictly higher level replaces a worn piece, so among equals the first in the
        // table stays.
        if (swordsman && (!worn || item.level > worn->level))
            player.equipment.equip(std::to_string(quality++ % 5 + 1) + item.id);
    }
}

/// A few of each kind of thing, with room left.
void fillBag(RecPlayer& player, const Tables& tables, int level) {
    constexpr int kOfEachKind = 4;
    std::map<ItemKind, int> taken;
    for (const ItemRow& item : tables.itemsData) {
        const bool lateCard = item.item_type == ItemKind::card && !item.id.ends_with("_1");
        // Cards get up to 8 entries, each kind of equipment 4, and other kinds 1.
        const int limit = item.item_type == ItemKind::card ? 2 * kOfEachKind
                          : item.equip_type                ? kOfEachKind
                                                           : 1;
        // The count comes last, so that items refused for their level or as late cards do not use
        // up their kind's limit.
        if (item.level > level || lateCard || taken[item.item_type]++ >= limit) continue;
        const int nth = taken[item.item_type];
        // Equipment gets the digits 2 to 5 and a count of 1. Other things come in growing piles: 8
        // of the first, and 43 of an eighth card.
        player.bag.addItemToBag(item.equip_type ? std::to_string(nth + 1) + item.id : item.id,
                                item.equip_type ? 1 : 3 + 5 * nth);
        if (item.item_type == ItemKind::hp_potion) player.bag.setItemButton(item.id);
    }
}

void playTo(MgrGame& game, const Reached& reached) {
    RecPlayer& player = game.playerRec;
    // Held in a named variable so that the batch spans all the changes until playTo() returns.
    const auto together = game.values.batch();
    game.values.set("opening", true);
    player.tour.skip();
    game.daily.incBonusDay();  // or the hall would greet every visit with it

    player.purse.setCoins(48250);
    player.purse.setGems(315);
    // Set before getMaxExp() is read, so that the bar stands at 40 percent of this level, and
    // before dress() asks what the hero can wear.
    player.level.setLevel(reached.level);
    player.level.addExp(player.level.getMaxExp() * 0.4);
    game.values.set("best_stage", reached.stage);
    player.progress.setStage(reached.stage);

    player.skills.setSkillPoint(2);
    for (int slot = 1; slot <= 4; ++slot) player.skills.setSkillLevel(slot, 3);

    player.bag.setListUnlocked(Bag::listName(2), true);
    dress(player, game.tables());
    fillBag(player, game.tables(), reached.level);
    // Comes after level, skills and gear, so that the maxima read here are those of the finished
    // hero.
    player.stats.setHP(player.stats.getMaxHP());
    player.stats.setMP(player.stats.getMaxMP());

    for (const CraftType type : {CraftType::swd, CraftType::bow, CraftType::mage})
        player.crafting.setCraftLevel(type, reached.craftLevel);
    // Started and completed at once, which leaves a finished craft to look at; the monkey's
    // prepare() starts another that is still running.
    player.crafting.newTask(1);
    player.crafting.setTaskComplete(1);
    player.quests.addQuestToAccepted(1);
}

}  // namespace

void playToMidGame(MgrGame& game) {
    playTo(game, kMidGame);
}

void playToLastStage(MgrGame& game) {
    const Tables& tables = game.tables();
    // The maximum of an empty range is undefined, so the craft table must have a row.
    const int topCraft = std::ranges::max(tables.craftData, {}, &CraftRow::level).level;
    // Row counts serve as the top level and last stage, which holds while rows are numbered from 1
    // without gaps: 60 rows mean 60.
    playTo(game, {.level = static_cast<int>(tables.dataModelData.size()),
                  .stage = static_cast<int>(tables.stageData.size()),
                  .craftLevel = topCraft});
}

}  // namespace bw::playtest
