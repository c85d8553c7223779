// The town, its offers, the sounds and the tutorial.
#include "state/tables/schema.h"

#include <fmt/core.h>

namespace bw::schema {
namespace {

// The part of a quest that is given out in the field; `describe` for QuestRow ends with it.
void fieldQuest(Columns& c, QuestRow& row) {
    const Tables& t = c.tables;
    c("start_npc", row.start_npc).in(t.npcData);
    c("end_npc", row.end_npc).in(t.npcData);
    c("start_dialog", row.start_dialog).dialog();
    c("uncomp_dialog", row.uncomp_dialog).dialog();
    c("end_dialog", row.end_dialog).dialog();
    c("award_item", row.award_item).within(1);
    // "gold" stands for coins and has no item row, so the entries are checked one by one instead
    // of the whole list at once.
    for (const ItemListEntry& award : row.award_item)
        if (award.itemId != "gold") c.named("award_item", award.itemId).items();
    c("start_con_quest", row.start_con_quest).within(1).in(t.questData);
    c("next_quest", row.next_quest).within(1).in(t.questData);
}

}  // namespace

void describe(Columns& c, NpcRow& row) {
    c("style", row.style);
    // Needs the style from the line above, and decides below whether a sprite is required and
    // where the animations are looked up.
    const bool doll = row.style == NpcStyle::doll;
    // A static figure must name its sprite data: "smith" stands for "dat/smith.jsn". A doll may
    // leave this empty.
    c("sprite", row.sprite).required(!doll).file("dat/", ".jsn");
    c("body_body", row.body.body);
    c("body_hair", row.body.hair);
    c("body_beard", row.body.beard);
    c("body_face_modal", row.body.face_style);
    c("body_face", row.body.face);
    c("body_cloth", row.body.cloth);
    c("body_pants", row.body.pants);
    c("body_hat", row.body.hat);
    c("body_cape", row.body.cape);
    c("body_weapon", row.body.weapon);
    c("body_offhand", row.body.offhand);
    // The look is spread over eleven columns, so a fault is told under the joint name "body_*". It
    // comes after them because it checks the look as a whole.
    checkLook(c, "body_*", row.body);

    // Dolls all share one sprite, so their animations are checked against that; a static figure's
    // are checked against its own file.
    const std::string sprite = doll ? std::string(kBodySprite) : fmt::format("dat/{}.jsn", row.sprite);
    c("ani_stand", row.ani_stand).required().animation(sprite);
    c("ani_talk", row.ani_talk).required().animation(sprite);
    c("particle", row.particle).particle();
    c("particle_x", row.particle_x);
    c("particle_y", row.particle_y);
    c("dialog", row.dialog).dialog();
    c("callback", row.callback).oneOf({"dreamland"});
    c("callback_dialog", row.callback_dialog).dialog();
    c("sell", row.sell).items();
    c("quest", row.quest).within(1).in(c.tables.questData);
}

void describe(Columns& c, HallRow& row) {
    c("scene", row.scene).required().file();
    c("smoke", row.smoke).particle();
    c("sprite", row.sprite);
    // Here one column holds the keeper's whole look, so faults carry that column's name.
    checkLook(c, "sprite", row.sprite);
}

void describe(Columns& c, QuestRow& row) {
    const Tables& t = c.tables;
    // The number is given by the row's place in the table, and the text keys are built from it:
    // quest 12 needs "quest12.name" and "quest12.desc".
    c.named("id", std::to_string(row.id)).text("quest", ".name").text("quest", ".desc");
    c("style", row.style);

    // Its texts have placeholders for three entries.
    const bool hunt = row.style == QuestStyle::monsters;
    // The style decides which of the two lists must be filled. The other may be empty, but what it
    // holds is checked just the same.
    c("monsters", row.monsters).required(hunt).atMost(3).in(t.monsterData).within(1);
    c("items", row.items).required(!hunt).atMost(3).items().within(1);

    c("condition", row.condition).in(t.basePropertiesData);
    c("level_min", row.level_min).within(1);
    // The lower bound is the row's own `level_min`, so that column has to come first: with a
    // minimum of 10, a maximum of 9 is a fault.
    c("level_max", row.level_max).within(row.level_min);
    c("quest_condition", row.quest_condition).within(1).in(t.questData);
    // A quest without a condition passes, since an empty optional never equals a number. Quest 7
    // with a condition of 7 could never be offered.
    c.expect(row.quest_condition != row.id, "quest_condition", "it waits for itself");
    c("can_repeat", row.can_repeat);
    c("can_refuse", row.can_refuse);
    c("can_abort", row.can_abort);

    c("given_items", row.given_items).items().within(1);
    c("award_coins", row.award_coins).within(0);
    c("award_gems", row.award_gems).within(0);
    c("award_exp", row.award_exp).within(0);
    c("award_items", row.award_items).items().within(1);
    fieldQuest(c, row);
}

void describe(Columns& c, EndlessRow& row) {
    c("reward", row.reward).required().items();
    c("boss_count", row.boss_count).within(1);
}

void describe(Columns& c, DailyBonusRow& row) {
    c("type", row.type);
    // Only a bonus of type "item" must name one; coins and gems need just the count.
    c("item", row.item).required(row.type == BonusType::item).items();
    c("count", row.count).within(1);
}

void describe(Columns& c, ShopRow& row) {
    c("category", row.category);
    c("condition", row.condition).in(c.tables.basePropertiesData);
    c("order", row.order);
    c("price_type", row.price_type);
    c("price", row.price).within(0);
    c("type", row.type).required();
    c("count", row.count).within(1);
    c("store_count", row.store_count).within(0);

    // `type` is either a currency or an item id. An item is checked against the items, while a row
    // of gems or coins needs the text "itemdesc.<id>".
    if (row.sellsItem())
        c.named("type", row.type).items();
    else
        c.named("id", row.id).text("itemdesc.");
    // Compares two truths, so it fails both ways: for gems that have a price in coins, and for an
    // item that is free.
    c.expect((row.type == "gem") == (row.price_type == PriceType::free), "price_type",
             "gems, and nothing else, are free");
    // Together with the check above, this leaves gems as the one price type for coins.
    c.expect(row.type != "coin" || row.price_type == PriceType::gem, "price_type", "coins are sold for gems");
}

void describe(Columns& c, AudioRow& row) {
    c("type", row.type);
    c("v1_fn", row.v1_fn);
    c("v2_fn", row.v2_fn);
    c("v3_fn", row.v3_fn);
    c("loop", row.loop);
    // Checks the name that `stem()` gives, not the raw column. The type picks the prefix, so it
    // must be known by now: a bgm row looks for "audio/m_<stem>.mp3", other types for
    // "audio/s_<stem>.mp3".
    c.named("v1_fn", row.stem())
        .required()
        .file(row.type == AudioType::bgm ? "audio/m_" : "audio/s_", ".mp3");
}

void describe(Columns& c, TourStep& row) {
    const Tables& t = c.tables;
    // The step's own number is the upper bound, so step 5 cannot roll back to step 6.
    c("rollback", row.rollback).within(1, row.id);
    c("scene", row.scene).file("", ".tui");
    c("scene_params", row.scene_params);
    c("condition", row.condition).in(t.basePropertiesData);
    c("invisible_buttons", BarList{row.invisible_buttons});
    c("settings", row.settings).in(t.basePropertiesData);
    c("dialog", row.dialog).dialog();
    c("focus_obj", row.focus_obj);
    c("pause_engine", row.pause_engine);
    // Depends on the dialogue read above: a step without one must name the button that passes it.
    c("pass_button", row.pass_button).required(row.dialog.empty());
    c("pass_goto_scene", row.pass_goto_scene);
}

}  // namespace bw::schema
