/*
 * Answers questions about an item from its full id by splitting off the quality and looking up the
 * table row. Strength comes from getItemAttr, which works out the row's value for the level and
 * quality; the equipment texts are built from its results through line. For an id that the table
 * lacks, getItemData, getItemAttr and getItemDesc give nullopt, 0 and an empty text, while
 * getItemName asks only the language texts.
 */
#include "state/items.h"

#include "common/core/mgr_lang.h"
#include "state/tables/tables.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

using enum ItemAttr;

constexpr std::array kAttacks{atk, long_atk, spell_atk};
constexpr std::array kPoints{hp, mp, hp_recover, mp_recover, hp_stolen, mp_stolen};
// Held as parts of one and multiplied by 100 in describeEquipment, so 0.05 is shown as 5.
constexpr std::array kFractions{block, speed, critical, dodge, jump};

std::string withSign(double number) {
    return (number > 0 ? "+" : "") + numberText(number);
}

}  // namespace

const ItemRow* Items::findRow(std::string_view itemId) const {
    return tables_.itemsData.find(splitItemId(itemId).baseId);
}

std::optional<ItemData> Items::getItemData(std::string_view itemId) const {
    const ItemRow* row = findRow(itemId);
    if (!row) return std::nullopt;
    ItemData data{*row};
    if (const auto quality = splitItemId(itemId).quality) {
        data.quality = *quality;
        data.orgId = itemId;
        // Each step of quality above 1 adds half the row's price: 100 at quality 3 gives 100 + 100
        // * 2 * 0.5 = 200.
        data.price = roundHalfUp(row->price + row->price * (*quality - 1) * 0.5);
    }
    return data;
}

double Items::getItemAttr(std::string_view itemId, ItemAttr attribute) const {
    const ItemRow* row = findRow(itemId);
    if (!row) return 0;
    const auto [value, model] = row->attribute(attribute);
    if (!value) return 0;

    double result = *value;
    if (!model.empty()) {
        const int quality = splitItemId(itemId).quality.value_or(row->quality);
        // Quality 1 stands for the row's own level and each step above it for one level more, so
        // level 5 at quality 3 reads level 7. The clamp keeps this within the table, which must
        // not be empty.
        const int level = std::clamp(row->level + quality - 1, 1, tables_.dataModelData.size());
        const double modelled = tables_.dataModelData.at(level).at(model);
        // A value from 0 up is added to the modelled one, while a negative one is a share taken
        // off it: -0.2 on a modelled 50 gives 40.
        result = *value >= 0 ? *value + modelled : modelled * (1 + *value);
    }
    if (!row->bullet.empty() && std::ranges::count(kAttacks, attribute) > 0) {
        // Turns attack per second into that of one blow, cut to one decimal: 50 at a speed of 3
        // gives floor(166.7) * 0.1 = 16.6. describeWeapon multiplies by the speed again, so its
        // dps can come out slightly lower, here 49.8.
        result = std::floor(result / tables_.bulletData.at(row->bullet).atk_speed * 10) * 0.1;
    }
    return result;
}

std::string Items::getItemName(std::string_view itemId) const {
    const auto [quality, baseId] = splitItemId(itemId);
    const std::string initial = quality ? lang_.getString(fmt::format("iteminitial.{}", *quality)) : "";
    return initial + lang_.getString(fmt::format("{}.name", baseId));
}

std::string Items::getItemDesc(std::string_view itemId) const {
    const ItemRow* row = findRow(itemId);
    if (!row) return "";
    if (row->type == ItemType::equipment) return describeEquipment(itemId, *row);

    const std::string key = row->id + ".desc";
    if (row->buff.empty()) return lang_.getString(key, {row->param1, row->param2});
    const BuffRow& buff = tables_.buffData.at(row->buff);
    // The duration is cut to whole seconds, so 2.5 s is shown as 2.
    return lang_.getString(key, {buff.param1, buff.param2, std::floor(buff.duration / 1s)});
}

std::string Items::describeWeapon(std::string_view itemId, const ItemRow& row) const {
    const double melee = getItemAttr(itemId, atk);
    const double ranged = getItemAttr(itemId, long_atk);
    const double spell = getItemAttr(itemId, spell_atk);

    std::string text;
    if (melee > 0) {
        text = line(nameOf(atk), melee);
    } else if (ranged > 0) {
        text = line(nameOf(long_atk), ranged);
    } else if (spell > 0) {
        text = line(nameOf(spell_atk), spell);
    }
    if (row.bullet.empty()) return text;

    const double pace = tables_.bulletData.at(row.bullet).atk_speed;
    const double blow = melee != 0 ? melee : spell > 0 ? spell : std::max(0.0, ranged);
    return text + line("dps", blow * pace) + line("atk_speed", pace);
}

std::string Items::describeEquipment(std::string_view itemId, const ItemRow& row) const {
    std::string text;
    const auto addBonuses = [&](const auto& attributes, double factor) {
        for (const ItemAttr attribute : attributes) {
            const double bonus = getItemAttr(itemId, attribute) * factor;
            if (bonus != 0) text += line(nameOf(attribute), withSign(bonus));
        }
    };
    if (row.equip_type == EquipSlot::hand || row.equip_type == EquipSlot::offhand) {
        text = describeWeapon(itemId, row);
    } else {
        addBonuses(kAttacks, 1);
    }
    addBonuses(kPoints, 1);
    addBonuses(kFractions, 100);
    // Each line's text ends in a break, which after the last would be an empty line that the box must hold.
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

std::string Items::line(std::string_view topic, const Value& value) const {
    return lang_.getString(fmt::format("itemdesc.{}", topic), {value});
}

}  // namespace bw
