// The two rounds over the tables: reading, and checking.
#include "common/core/mgr_res.h"
#include "state/tables/schema.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using schema::Columns;
using schema::placeOf;

/// In the order of loading. `All` is `Tables`, const or not.
template <class All, class Visit>
void forEachTable(All& t, Visit visit) {
    // The fold over the comma visits the tables strictly from left to right. A table that is left
    // off the list is neither read nor checked.
    const auto each = [&](auto&... table) { (visit(table), ...); };
    each(t.basePropertiesData, t.dataModelData, t.characterData, t.skillData, t.buffData, t.bulletData,
         t.itemsData, t.npcData, t.questData, t.stageData, t.monsterData, t.mapData, t.tourData, t.craftData,
         t.hallData, t.endlessData, t.dailybonusData, t.audioData, t.bodyData, t.body_beard, t.body_cape,
         t.body_cloth, t.body_face, t.body_hair, t.body_hat, t.body_pants, t.body_offhand, t.body_weapon,
         t.usditems);
}

class Reader {
public:
    // `tables` is the very object that is being filled, seen as const: a `describe` can look up
    // rows that are already loaded, but not those of later tables.
    Reader(const MgrRes& mgr_res, const Tables& tables) : mgr_res_(mgr_res), tables_(tables) {}

    template <class Row>
    void operator()(KeyedTable<Row>& table) const {
        // The key initializes the row's first member, so `id` must stay first in each keyed row
        // type.
        const Json rows = open(Row::kFile, Json::value_t::object);
        for (auto row = rows.begin(); row != rows.end(); ++row)
            read(table.add(Row{row.key()}), row.key(), *row);
    }

    template <class Row>
    void operator()(NumberedTable<Row>& table) const {
        for (const Json& cells : open(Row::kFile, Json::value_t::array)) {
            // The row is added before it is read, so the table's size is its number: the first row
            // is 1.
            Row& row = table.add({});
            read(row, table.size(), cells);
        }
    }

private:
    Json open(std::string_view file, Json::value_t shape) const {
        // This file alone may be absent. A `Json` made from `shape` is an empty array or object,
        // which leaves the table empty.
        if (file == ShopRow::kFile)
            return shaped(file, mgr_res_.readObjfromFile(file).value_or(shape), shape);
        try {
            return shaped(file, mgr_res_.requireObj(file), shape);
        } catch (const std::runtime_error& fault) {
            // Keeps the message and changes only the type.
            throw TableError(fault.what());
        }
    }

    static Json shaped(std::string_view file, Json rows, Json::value_t shape) {
        if (rows.type() != shape)
            throw TableError(fmt::format("{}: must be an {} of rows", file, Json(shape).type_name()));
        return rows;
    }

    template <class Row, class Id>
    void read(Row& row, const Id& id, const Json& cells) const {
        Columns columns(tables_, placeOf(Row::kFile, id), &cells, nullptr);
        if (!cells.is_object()) columns.fail("", "must be an object");
        // Stating the id is optional, but it must agree with the key or position: a third row that
        // says 4 is refused, which catches rows inserted or moved by mistake.
        if (const auto stated = cells.find("id"); stated != cells.end() && *stated != id)
            columns.fail("id", fmt::format("{} is another row's", stated->dump()));

        schema::describe(columns, row);
        // Must follow `describe`, which marks columns as read by asking for them. A misspelled
        // column thus fails instead of silently leaving a default.
        for (const std::string& column : columns.unread()) columns.fail(column, "no such column");
    }

    const MgrRes& mgr_res_;
    const Tables& tables_;
};

// Without `references` it only checks; with them, the same pass also collects what the cells refer
// to.
void check(const Tables& tables, std::vector<Reference>* references) {
    schema::checkNeededRows(tables);
    forEachTable(tables, [&](const auto& table) {
        int number = 0;
        for (auto row : table) {  // a copy, since the same `describe` fills rows on the first round
            // Rows without an `id` member, such as `LevelRow`, are reported by their position,
            // counted from 1.
            CellPlace place = placeOf(row.kFile, ++number);
            if constexpr (requires { row.id; }) place = placeOf(row.kFile, row.id);
            Columns columns(tables, std::move(place), nullptr, references);
            schema::describe(columns, row);
        }
    });
    schema::checkNewGame(tables, references);
}

}  // namespace

Tables loadTables(const MgrRes& mgr_res) {
    Tables tables;
    forEachTable(tables, Reader(mgr_res, tables));
    // Waits until all tables are full, since rows may refer to tables that are loaded later, as
    // items do to recipes.
    check(tables, nullptr);
    tables.craftIndexData = indexRecipes(tables.craftData);
    return tables;
}

std::vector<Reference> listReferences(const Tables& tables) {
    std::vector<Reference> references;
    check(tables, &references);
    return references;
}

}  // namespace bw
