/// The two shapes of a table: rows by name and rows by number. Each kind of row names its file in
/// `kFile`, and in `kNoun` what an error calls it when another row asks for it by name. A row stays where it
/// is when others are added.
#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace bw {

/// Says what is wrong with the data, and where: `dat/stage.jsn: row 12, boss: no monster "bog_king"`.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwNoRow(std::string_view file, std::string_view id);
[[noreturn]] void throwNoRow(std::string_view file, int number);

/// What both shapes have: the rows, in the order in which they were added.
template <class Row>
class TableRows {
public:
    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

protected:
    std::deque<Row> rows_;
};

/// Rows by their `id`. A loaded table is in the order of its ids.
template <class Row>
class KeyedTable : public TableRows<Row> {
public:
    KeyedTable() = default;
    KeyedTable(std::initializer_list<Row> rows) {
        for (const Row& row : rows) add(row);
    }

    /// Takes the place of a row with the same id.
    Row& add(Row row) {
        const auto [place, isNew] = places_.try_emplace(row.id, this->rows_.size());
        return isNew ? this->rows_.emplace_back(std::move(row)) : this->rows_[place->second] = std::move(row);
    }

    const Row* find(std::string_view id) const {
        const auto place = places_.find(id);
        return place == places_.end() ? nullptr : &this->rows_[place->second];
    }
    bool contains(std::string_view id) const { return find(id) != nullptr; }

    /// Throws TableError when there is no such row.
    const Row& at(std::string_view id) const {
        if (const Row* row = find(id)) return *row;
        throwNoRow(Row::kFile, id);
    }
    Row& at(std::string_view id) { return const_cast<Row&>(std::as_const(*this).at(id)); }

private:
    std::map<std::string, std::size_t, std::less<>> places_;
};

/// Rows 1 to `size()`.
template <class Row>
class NumberedTable : public TableRows<Row> {
public:
    NumberedTable() = default;
    NumberedTable(std::initializer_list<Row> rows) {
        for (const Row& row : rows) add(row);
    }

    /// A row that has an `id` is given its number.
    Row& add(Row row) {
        if constexpr (requires { row.id; }) row.id = this->size() + 1;
        return this->rows_.emplace_back(std::move(row));
    }

    bool contains(int number) const { return number >= 1 && number <= this->size(); }
    const Row* find(int number) const { return contains(number) ? &this->rows_[number - 1] : nullptr; }

    /// Throws TableError when there is no such row.
    const Row& at(int number) const {
        if (const Row* row = find(number)) return *row;
        throwNoRow(Row::kFile, number);
    }
    Row& at(int number) { return const_cast<Row&>(std::as_const(*this).at(number)); }
};

}  // namespace bw
