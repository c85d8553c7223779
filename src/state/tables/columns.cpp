/*
 * Carries out what a schema asks of a row. On the first round `take` hands out cells and remembers
 * them, so that `unread` can tell which are left, and each `Cell` has empty content, so its
 * chained checks find nothing to test. On the second round the content comes from the filled
 * fields. Names that other tables can settle are looked up at once, and the first fault throws a
 * `TableError`; names of files, texts, animations and the like are put on the reference list
 * instead.
 */
#include "state/tables/columns.h"

#include "common/core/sptools.h"
#include "state/cst.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace bw {

std::string CellPlace::text() const {
    // Gives `dat/body.jsn: row 2, head`, or just the file and row when there is no column. Ids
    // arrive already in quotes from `placeOf`, numbers without.
    return fmt::format("{}: row {}{}{}", file, row, column.empty() ? "" : ", ", column);
}

namespace schema {

constexpr std::string_view kNoModule = "0xffff";

CellPlace placeOf(std::string_view file, std::string_view id) {
    return {file, fmt::format("\"{}\"", id)};
}

CellPlace placeOf(std::string_view file, int number) {
    return {file, std::to_string(number)};
}

void Columns::expect(bool holds, std::string_view column, std::string_view fault) const {
    // Silent on the first round, when the row may be half read and other tables may not be there
    // yet. `fail` has no such guard, since it also reports cells that cannot be parsed.
    if (checking() && !holds) fail(column, fault);
}

void Columns::fail(std::string_view column, std::string_view fault) const {
    const CellPlace cell{place_.file, place_.row, std::string(column)};
    throw TableError(fmt::format("{}: {}", cell.text(), fault));
}

void Columns::note(Reference::Kind kind, std::string name, std::string_view sprite,
                   std::string_view column) const {
    if (!references_) return;
    references_->push_back(
        {kind, std::move(name), std::string(sprite), {place_.file, place_.row, std::string(column)}});
}

const Json* Columns::take(std::string_view column) {
    const auto cell = source_->find(column);
    // The pointers lead into the source row, which must stay alive and unchanged while this object
    // reads it.
    return cell == source_->end() ? nullptr : taken_.emplace_back(&*cell);
}

Names Columns::unread() const {
    Names columns;
    // `checking` must come first, because `source_` is null on the second round. The comparison of
    // sizes counts on a schema asking for each column once; a column taken twice would count twice
    // and could hide one that is unread.
    if (checking() || taken_.size() == source_->size()) return columns;
    for (auto cell = source_->begin(); cell != source_->end(); ++cell) {
        // This compares addresses, not values, so two columns that both hold 0 are still told
        // apart.
        if (cell.key() != "id" && std::ranges::find(taken_, &*cell) == taken_.end())
            columns.push_back(cell.key());
    }
    return columns;
}

const Cell& Cell::required(bool needed) const {
    // Only names count here. A field that holds plain numbers has none, so this check is of use
    // for texts and lists of names.
    row_.expect(!needed || !content_.names.empty(), column_, "must not be empty");
    return *this;
}

const Cell& Cell::within(double low, double high) const {
    // Both bounds are allowed values: `within(1)` accepts 1 and refuses 0.
    for (double number : content_.numbers) {
        if (number < low) row_.fail(column_, fmt::format("{} is below {}", number, low));
        if (number > high) row_.fail(column_, fmt::format("{} is above {}", number, high));
    }
    return *this;
}

const Cell& Cell::positive() const {
    for (double number : content_.numbers) row_.expect(number > 0, column_, "must be above 0");
    return *this;
}

const Cell& Cell::atMost(std::size_t entries) const {
    if (content_.names.size() > entries)
        row_.fail(column_, fmt::format("{} entries, but room for {}", content_.names.size(), entries));
    return *this;
}

const Cell& Cell::oneOf(std::initializer_list<std::string_view> words) const {
    for (const std::string& name : content_.names) {
        if (std::ranges::find(words, name) == words.end())
            row_.fail(column_, fmt::format("\"{}\" is not one of \"{}\"", name, fmt::join(words, "\", \"")));
    }
    return *this;
}

const Cell& Cell::items() const {
    for (const std::string& name : content_.names) {
        const auto [quality, baseId] = splitItemId(name);
        // The quality and the base id are tested apart, since the table knows items by base id
        // only. The error shows the whole name as it was written.
        if (quality > cst::kBestQuality || !row_.tables.itemsData.contains(baseId))
            failNo(ItemRow::kNoun, name);
    }
    return *this;
}

const Cell& Cell::levelColumn() const {
    // Every row has the columns of the first.
    for (const std::string& name : content_.names)
        if (!row_.tables.dataModelData.at(1).has(name)) failNo("level-model column", name);
    return *this;
}

const Cell& Cell::sound(AudioType type) const {
    for (const std::string& name : content_.names) {
        const AudioRow* found = row_.tables.audioData.find(name);
        // A row of the other type counts as missing, so a tune named in a sound effect's column is
        // refused.
        if (!found || found->type != type) failNo(type == AudioType::bgm ? "tune" : "sound effect", name);
    }
    return *this;
}

const Cell& Cell::file(std::string_view before, std::string_view after) const {
    return refers(Reference::Kind::file, before, after);
}

const Cell& Cell::text(std::string_view before, std::string_view after) const {
    return refers(Reference::Kind::text, before, after);
}

const Cell& Cell::dialog() const {
    // One name may hold several keys: "a|b" is split and noted as two texts, each under this same
    // column.
    for (const std::string& keys : content_.names)
        row_.named(column_, sptools::splitString(keys, "|")).text();
    return *this;
}

const Cell& Cell::animation(std::string_view sprite, std::string_view suffix) const {
    return refers(Reference::Kind::animation, "", suffix, sprite);
}

const Cell& Cell::module() const {
    // A module cell may not be left blank; a part that draws nothing has to say so with
    // `kNoModule`. That id is compared as a number, so another spelling of the same number is also
    // skipped, and no reference is noted for it.
    required();
    for (const std::string& id : content_.names)
        if (toNumber(id) != toNumber(kNoModule)) row_.note(Reference::Kind::module, id, kBodySprite, column_);
    return *this;
}

const Cell& Cell::refers(Reference::Kind kind, std::string_view before, std::string_view after,
                         std::string_view sprite) const {
    for (const std::string& name : content_.names)
        row_.note(kind, fmt::format("{}{}{}", before, name, after), sprite, column_);
    return *this;
}

void Cell::failNo(std::string_view noun, std::string_view name) const {
    row_.fail(column_, fmt::format("no {} \"{}\"", noun, name));
}

void Cell::failNoRow(std::string_view file, double number) const {
    row_.fail(column_, fmt::format("no row {} in {}", number, file));
}

}  // namespace schema
}  // namespace bw
