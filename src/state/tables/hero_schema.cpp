// The hero, and what it wears and makes.
#include "state/cst.h"
#include "state/tables/schema.h"

#include <fmt/core.h>

#include <algorithm>

namespace bw::schema {
namespace {

// Counted from 1, like the pages and slots below: it is index 2 within a page of
// `CareerRow::skills`.
constexpr int kPassiveSlot = 3;

/// A stat and its "_model" column.
template <class Number>
void stat(Columns& c, std::string_view column, Number& value, std::string_view stem, std::string& model) {
    // `column` and `stem` are separate because a career's constants carry a suffix that their
    // models lack: `hp_const` goes with `hp_model`, but `hp_recover` with `hp_recover_model`.
    c(column, value);
    c(fmt::format("{}_model", stem), model).levelColumn();
}

// An item's stat is optional, and the rule runs one way only: a value may stand without a model,
// but a model without a value is refused. A value of 0 counts as given, so 0 with a model passes.
void itemStat(Columns& c, std::string_view column, std::optional<double>& value, std::string& model) {
    stat(c, column, value, column, model);
    c.expect(value || model.empty(), column, "must be given for its model to count");
}

// Binds all eighteen ids, `1_skill1` to `3_skill6`. The column names count from 1 and the arrays
// from 0, hence the two subtractions.
void skillPages(Columns& c, CareerRow& row) {
    for (int page = 1; page <= std::ssize(row.skills); ++page) {
        for (int slot = 1; slot <= std::ssize(row.skills[0]); ++slot) {
            const std::string column = fmt::format("{}_skill{}", page, slot);
            std::string& id = row.skills[page - 1][slot - 1];
            c(column, id).required().in(c.tables.skillData);

            // Null for an id that the skill table lacks, and also while the careers are being
            // read, since the skills are loaded after them. The passive rule then passes, and an
            // unknown id is left to the lookup above.
            const SkillRow* skill = c.tables.skillData.find(id);
            // Compares two truths, so it refuses both an active skill in slot 3 and a passive one
            // in, say, slot 2.
            c.expect(!skill || (skill->type == SkillType::passive) == (slot == kPassiveSlot), column,
                     "passive skills, and they alone, go in slot 3");
        }
    }
}

// The same number means a different row for each slot, so the table is chosen by `equip_type`,
// which must have been read before. Shoes, rings and necklaces have no branch here: their number
// is not looked up. Headgear alone must be at least 1.
void checkModel(const Columns& c, const ItemRow& row) {
    const Cell model = c.named("model", row.model);
    const Tables& t = c.tables;
    if (row.equip_type == EquipSlot::head) model.within(1).in(t.body_hat);
    if (row.equip_type == EquipSlot::body) model.in(t.body_cloth);
    if (row.equip_type == EquipSlot::pants) model.in(t.body_pants);
    if (row.equip_type == EquipSlot::cape) model.in(t.body_cape);
    if (row.equip_type == EquipSlot::hand) model.in(t.body_weapon);
    if (row.equip_type == EquipSlot::offhand) model.in(t.body_offhand);
}

// A career may be given by name or by number: both the name in the row with id 1 and the text "1"
// match that row. Careers are loaded before items, so this already holds while items are read.
bool isCareer(const Tables& tables, const std::string& career) {
    return career == "all" || std::ranges::any_of(tables.characterData, [&](const CareerRow& row) {
               return career == row.career || career == std::to_string(row.id);
           });
}

// Unlike a career's chances, which run from 0 to 1, these fractions may be negative, so that a
// piece of equipment can slow its wearer: -0.05 takes 5 % off. The jump has no bounds.
void itemStats(Columns& c, ItemRow& row) {
    itemStat(c, "atk", row.atk, row.atk_model);
    itemStat(c, "long_atk", row.long_atk, row.long_atk_model);
    itemStat(c, "spell_atk", row.spell_atk, row.spell_atk_model);
    itemStat(c, "hp", row.hp, row.hp_model);
    itemStat(c, "mp", row.mp, row.mp_model);
    itemStat(c, "hp_recover", row.hp_recover, row.hp_recover_model);
    itemStat(c, "mp_recover", row.mp_recover, row.mp_recover_model);
    itemStat(c, "hp_stolen", row.hp_stolen, row.hp_stolen_model);
    itemStat(c, "mp_stolen", row.mp_stolen, row.mp_stolen_model);
    c("block", row.block).within(-1, 1);
    c("speed", row.speed).within(-1, 1);
    c("critical", row.critical).within(-1, 1);
    c("dodge", row.dodge).within(-1, 1);
    c("jump", row.jump);
}

}  // namespace

// Other tables' checks rely on the default being of the stated type, since the row's `type` and
// its `Value` are filled from separate columns.
void describe(Columns& c, BasePropertyRow& row) {
    c("key", row.key).required();
    c("type", row.type);
    c("default", row.default_);

    // `as` yields null unless the value holds exactly that type, so a number written as the text
    // "5" does not fit `number`.
    const bool fits = row.type == PropertyType::number   ? row.default_.as<double>() != nullptr
                      : row.type == PropertyType::string ? row.default_.as<std::string>() != nullptr
                                                         : row.default_.as<bool>() != nullptr;
    c.expect(fits, "default", fmt::format("is no {}", nameOf(row.type)));
    // For such a property, for example `monster_exp_model`, the default is itself the name of a
    // level model column, so it may be neither empty nor unknown.
    if (row.id.ends_with("_model")) c.named("default", row.default_.text()).required().levelColumn();
}

void describe(Columns& c, LevelRow& row) {
    c("exp", row.exp).positive();
    c("monster_exp", row.monster_exp).within(0);
    // Gathers the columns that are not named above, so a new stat column in the level model needs
    // no line here.
    c.rest(row.columns, [](const Cell&) {});
    // The comparison below waits for the second round, when the whole level model is in place.
    if (!c.checking()) return;

    // Row 1 sets the columns that every level must have. A model can then be read at any level
    // without meeting a gap halfway up.
    for (const auto& [column, value] : c.tables.dataModelData.at(1).columns)
        c.expect(row.has(column), column, "is missing");
}

void describe(Columns& c, CareerRow& row) {
    c("career", row.career).required().text("career.", ".name");
    c("icon", row.icon).required().icon();
    c("sex", row.sex).oneOf({"male", "female"});
    c("armor", row.armor).text("itemdesc.");
    c("weapon", row.weapon).text("itemdesc.");
    // The text key is built from the number: career 1 needs "character1.detail".
    c.named("id", std::to_string(row.id)).text("character", ".detail");

    stat(c, "hp_const", row.hp_const, "hp", row.hp_model);
    stat(c, "mp_const", row.mp_const, "mp", row.mp_model);
    stat(c, "atk_const", row.atk_const, "atk", row.atk_model);
    stat(c, "long_atk_const", row.long_atk_const, "long_atk", row.long_atk_model);
    stat(c, "spell_atk_const", row.spell_atk_const, "spell_atk", row.spell_atk_model);
    stat(c, "hp_recover", row.hp_recover, "hp_recover", row.hp_recover_model);
    stat(c, "mp_recover", row.mp_recover, "mp_recover", row.mp_recover_model);
    c("hp_stolen", row.hp_stolen);
    c("mp_stolen", row.mp_stolen);
    c("block", row.block).within(0, 1);
    c("critical", row.critical).within(0, 1);
    c("dodge", row.dodge).within(0, 1);
    c("speed", row.speed).positive();
    c("jump", row.jump);

    // A body is the one part that a hero cannot do without, so 0 is refused here, while hair,
    // beard and face may be 0 for none.
    c("model_body", row.model_body).within(1).in(c.tables.bodyData);
    c("model_hair", row.model_hair).in(c.tables.body_hair);
    c("model_beard", row.model_beard).in(c.tables.body_beard);
    c("model_face", row.model_face).in(c.tables.body_face);
    c("model_face_style", row.model_face_style);
    // Style and number pick the face together, so they are checked as a pair once both have been
    // read.
    checkLook(c, "model_face_style", {.face_style = row.model_face_style, .face = row.model_face});
    c("long_ears", row.long_ears);
    skillPages(c, row);
}

void describe(Columns& c, ItemRow& row) {
    const Tables& t = c.tables;
    c.expect(!splitItemId(row.id).quality, "id", "must not begin with a digit");
    c("type", row.type);
    c("item_type", row.item_type);
    c("equip_type", row.equip_type);

    // Must come after the three cells above: on the reading round the row holds only its defaults
    // until they are read.
    const bool worn = row.type == ItemType::equipment;
    c.expect(worn == row.equip_type.has_value(), "equip_type", "is for all equipment, and for nothing else");
    c.named("id", row.id).text("", ".name");
    if (!worn) c.named("id", row.id).text("", ".desc");
    // `ItemKind::none` is spelled as the empty text, so requiring the name obliges everything that
    // is not worn to state its kind.
    c.named("item_type", std::string(nameOf(row.item_type))).required(!worn).text("itemdesc.");

    // At the best quality, its stats are read that many rows further down the level model.
    c("level", row.level).within(1, t.dataModelData.size() - (cst::kBestQuality - 1));
    c("quality", row.quality).within(0, cst::kBestQuality);
    // The cell may hold a number as well as a text; either way `row.career` is a string for the
    // lookup below.
    c("career", TextOrNumber{row.career});
    c.expect(isCareer(t, row.career), "career", fmt::format("no career \"{}\"", row.career));
    c("style", row.style).required(worn).text("itemdesc.");
    c("bullet", row.bullet).required(row.equip_type == EquipSlot::hand).in(t.bulletData);
    c("model", row.model);
    checkModel(c, row);
    c("icon", row.icon).required().icon();
    c("price", row.price).within(0);
    c("sid", row.sid);
    c("own_once", row.own_once);
    c("is_twohand", row.is_twohand);
    c("dissolve_level", row.dissolve_level).within(1);
    // Only a scroll must teach something; other items may keep the default 0.
    c("craft", row.craft).within(row.type == ItemType::scroll ? 1 : 0).in(t.craftData);
    c("useable", row.useable);
    c("use_ani", row.use_ani).animation(kCommonSprite);
    c("discardable", row.discardable);
    c("buff", row.buff).required(row.item_type == ItemKind::synergist).in(t.buffData);
    c("param1", row.param1);
    c("param2", row.param2);
    itemStats(c, row);

    // Null where there is no such recipe, and throughout the reading round, since recipes are
    // loaded after items.
    const CraftRow* taught = t.craftData.find(row.craft);
    c.expect(!taught || taught->craft_type == CraftType::misc, "craft", "scrolls teach only misc recipes");
}

void describe(Columns& c, CraftRow& row) {
    c("craft_type", row.craft_type);
    // Craft levels are read from the level model's rows, so a recipe cannot lie beyond its last
    // one.
    c("level", row.level).within(1).in(c.tables.dataModelData);
    c("return_item", row.return_item).required().in(c.tables.itemsData);
    c("spendtime", row.spendtime).positive();
    c("price", row.price).within(0);
    c("items", row.items).atMost(3).items().within(1);
}

}  // namespace bw::schema
