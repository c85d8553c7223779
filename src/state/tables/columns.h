/// What a table's schema is written in. A schema goes over every row twice: first to read its cells from
/// the file, and then, when all tables are there, to check them and note what they name.
#pragma once

#include "common/core/json.h"
#include "state/tables/references.h"
#include "state/tables/tables.h"

#include <limits>

namespace bw::schema {

inline constexpr std::string_view kBodySprite = "dat/sprite_body.jsn";
inline constexpr std::string_view kBulletSprite = "dat/sprite_bullet.jsn";
inline constexpr std::string_view kCommonSprite = "dat/sprite_common.jsn";

using Names = std::vector<std::string>;

/// Forms of a cell that the field's type does not tell. A plain list is parted by commas.
struct BarList {
    Names& names;
};
struct TextOrNumber {
    std::string& text;
};
struct Damage {
    DamageKind& kind;
    double& fixed;
};

/// These throw `std::invalid_argument`, saying what is wrong with the cell.
void parse(const Json& cell, bool& field);
void parse(const Json& cell, int& field);
void parse(const Json& cell, double& field);
void parse(const Json& cell, Millis& field);
void parse(const Json& cell, std::string& field);
void parse(const Json& cell, Value& field);
void parse(const Json& cell, Names& field);
void parse(const Json& cell, std::vector<int>& field);
void parse(const Json& cell, ItemList& field);
void parse(const Json& cell, Structure& field);
void parse(const Json& cell, HitRect& field);
void parse(const Json& cell, BodyModel& field);
void parse(const Json& cell, BarList field);
void parse(const Json& cell, TextOrNumber field);
void parse(const Json& cell, Damage field);
std::size_t parseChoice(const Json& cell, const std::vector<std::string_view>& words);
bool isEmptyText(const Json& cell);

template <NamedEnum E>
void parse(const Json& cell, E& field) {
    constexpr auto words = namesOf(E{});
    field = static_cast<E>(parseChoice(cell, {words.begin(), words.end()}));
}

template <class T>
void parse(const Json& cell, std::optional<T>& field) {
    if (!isEmptyText(cell)) parse(cell, field.emplace());
}

/// What a field holds, as far as a check cares: the names that are not empty, and the numbers.
struct Content {
    Names names;
    std::vector<double> numbers;
};

Content contentOf(const std::string& field);
Content contentOf(const Names& field);
Content contentOf(const std::vector<int>& field);
Content contentOf(const ItemList& field);
Content contentOf(const Structure& field);

template <class T>
Content contentOf(const T& field) {
    if constexpr (std::is_arithmetic_v<T>)
        return {{}, {static_cast<double>(field)}};
    else if constexpr (std::is_same_v<T, Millis>)
        return contentOf(field.count());
    else if constexpr (std::is_same_v<T, BarList>)
        return contentOf(field.names);
    else if constexpr (requires { field.has_value(); })
        return field ? contentOf(*field) : Content{};
    else
        return {};
}

class Columns;

/// The checks on one cell, to be chained. They pass over an empty cell, and do nothing on the first round.
class Cell {
public:
    Cell(const Columns& row, std::string_view column, Content content)
        : row_(row), column_(column), content_(std::move(content)) {}

    /// Must name something, if `needed`.
    const Cell& required(bool needed = true) const;
    const Cell& within(double low, double high = std::numeric_limits<double>::infinity()) const;
    const Cell& positive() const;
    const Cell& atMost(std::size_t entries) const;
    const Cell& oneOf(std::initializer_list<std::string_view> words) const;

    template <class Row>
    const Cell& in(const KeyedTable<Row>& table) const {
        for (const std::string& name : content_.names)
            if (!table.contains(name)) failNo(Row::kNoun, name);
        return *this;
    }

    /// 0 and less stand for none.
    template <class Row>
    const Cell& in(const NumberedTable<Row>& table) const {
        for (double number : content_.numbers)
            if (number > table.size()) failNoRow(Row::kFile, number);
        return *this;
    }

    const Cell& items() const;  ///< Which may have a quality.
    const Cell& levelColumn() const;
    const Cell& sound(AudioType type = AudioType::sfx) const;

    const Cell& icon() const { return refers(Reference::Kind::icon); }
    const Cell& particle() const { return refers(Reference::Kind::particle); }
    const Cell& file(std::string_view before = "", std::string_view after = "") const;
    const Cell& text(std::string_view before = "", std::string_view after = "") const;
    const Cell& dialog() const;  ///< Text keys joined by "|".
    const Cell& animation(std::string_view sprite, std::string_view suffix = "") const;
    const Cell& module() const;

private:
    const Cell& refers(Reference::Kind kind, std::string_view before = "", std::string_view after = "",
                       std::string_view sprite = "") const;
    [[noreturn]] void failNo(std::string_view noun, std::string_view name) const;
    [[noreturn]] void failNoRow(std::string_view file, double number) const;

    const Columns& row_;
    std::string_view column_;
    Content content_;
};

/// One row on one of the two rounds.
class Columns {
public:
    /// The first round has a `source`. The second notes `references`, if anyone wants them.
    Columns(const Tables& all, CellPlace row, const Json* source, std::vector<Reference>* references)
        : tables(all), place_(std::move(row)), source_(source), references_(references) {}

    const Tables& tables;

    /// A column and its field. A cell that the file leaves out keeps the field's default.
    template <class Field>
    Cell operator()(std::string_view column, Field&& field) {
        if (checking()) return named(column, field);
        if (const Json* cell = take(column)) {
            try {
                parse(*cell, field);
            } catch (const std::invalid_argument& fault) {
                fail(column, fault.what());
            }
        }
        return {*this, column, {}};
    }

    /// Takes every column that was not asked for by name. On the second round, goes over them.
    template <class T, class Check>
    void rest(std::map<std::string, T, std::less<>>& fields, Check check) {
        for (const std::string& column : unread()) fields[column];
        for (auto& [column, field] : fields) check((*this)(column, field));
    }

    /// Something that follows from a column without standing in it.
    template <class T>
    Cell named(std::string_view column, const T& value) const {
        return {*this, column, checking() ? contentOf(value) : Content{}};
    }

    bool checking() const { return source_ == nullptr; }
    void expect(bool holds, std::string_view column, std::string_view fault) const;
    [[noreturn]] void fail(std::string_view column, std::string_view fault) const;
    void note(Reference::Kind kind, std::string name, std::string_view sprite, std::string_view column) const;

    /// The file's columns that nothing has taken. A row's own `id` is never among them.
    Names unread() const;

private:
    const Json* take(std::string_view column);

    CellPlace place_;
    const Json* source_;
    std::vector<Reference>* references_;
    std::vector<const Json*> taken_;
};

/// A row's place, for errors.
CellPlace placeOf(std::string_view file, std::string_view id);
CellPlace placeOf(std::string_view file, int number);

}  // namespace bw::schema
