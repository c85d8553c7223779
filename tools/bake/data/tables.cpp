/*
 * Turns text tables into JSON, an object of rows for @keyed and an array for @numbered. tableJobs
 * groups the files by table, and each job feeds its files in order to one TableReader, which obeys
 * directives and adds rows as it meets them. The key, the columns and the cell order carry over
 * from one file to the next, while the cells of @with end with their file. Cells stay as written
 * until valueOf gives them the type of their column.
 */
#include "bake/data/tables.h"

#include "bake/art/sprite.h"
#include "bake/files.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace bw::bake {
namespace {

using nlohmann::json;

enum class Type { number, text, boolean, any, module };

struct Column {
    Type type = Type::text;
    std::string sprite;            ///< Of a module column.
    std::optional<json> fallback;  ///< The default.
    bool optional = false;
};

/// Values as they are written, by column.
using Cells = std::map<std::string, std::string>;

// Tells NAME=VALUE from a bare value. The equals sign counts only if a name stands before it and
// no quote, bracket, colon, bar or comma does: cost=5 is a setting, while "a=b" and x:y=z are
// values.
bool isSetting(const std::string& word) {
    const auto end = word.find_first_of("=\"[{:|,");
    return end != std::string::npos && end > 0 && word[end] == '=';
}

json jsonOf(const Place& place, const std::string& word) {
    json value = json::parse(word, nullptr, false);
    if (value.is_discarded()) place.fail(fmt::format("cannot read {}", word));
    return value;
}

std::string textOf(const Place& place, const std::string& word) {
    return word.starts_with('"') ? jsonOf(place, word).get<std::string>() : word;
}

/// Whole numbers stay whole, so that readers can take them as integers.
json jsonNumber(double value) {
    // Just under 2 to the power 53, up to which a double holds each whole number exactly. So 3.0
    // is written as 3, and 2.5 stays as it is.
    constexpr double kLargestExact = 9e15;
    if (value == std::floor(value) && std::abs(value) < kLargestExact)
        return static_cast<std::int64_t>(value);
    return value;
}

class TableReader {
public:
    explicit TableReader(const Library& art) : art_(art) {}

    void read(const fs::path& file) {
        shared_.clear();
        const std::vector<SourceLine> lines = readSourceLines(file);
        for (auto next = lines.begin(); next != lines.end();) {
            const SourceLine& line = *next++;
            place_ = line.place;
            const Words words = continuedWords(line, next, lines.end());
            if (words.empty()) continue;
            if (words[0].starts_with('@'))
                obey(words[0], {words.begin() + 1, words.end()});
            else
                addRow(words);
        }
        if (table_.is_null()) place_.fail("a table begins with @keyed or @numbered");
    }

    json take() { return std::move(table_); }

private:
    void obey(const std::string& directive, const Words& words) {
        if (directive == "@keyed" || directive == "@numbered") {
            if (!table_.is_null()) place_.fail("the table has its key already");
            if (directive == "@keyed" && words.empty()) place_.fail("@keyed needs the key's name");
            table_ = directive == "@keyed" ? json::object() : json::array();
            key_ = words.empty() ? "" : words[0];
        } else if (directive == "@only") {
            if (words.size() != 1 || !columns_.contains(words[0])) place_.fail("expected: @only COLUMN");
            only_ = words[0];
        } else if (directive == "@column") {
            addColumn(words);
        } else if (directive == "@cells") {
            for (const std::string& name : words) checkName(name);
            // Without names this empties the order, and each later cell must then be a setting.
            order_ = words;
        } else if (directive == "@with") {
            shared_ = cellsOf(words, {});
            // Values are tried here so that a bad one is reported at the directive and not at some
            // row. The key may have no column, and then there is no type to try.
            for (const auto& [name, word] : shared_)
                if (columns_.contains(name)) valueOf(name, word);
        } else {
            place_.fail("no directive " + directive);
        }
    }

    void addColumn(const Words& words) {
        if (words.size() != 2 && words.size() != 3) place_.fail("expected: @column NAME TYPE [DEFAULT]");
        // Null counts as empty too, so columns may stand above @keyed. Rows are built from the
        // columns known at the time, and a later column would be missing from them.
        if (!table_.empty()) place_.fail("columns are declared above the rows");
        // The column goes in before its default is read, as valueOf looks it up by name.
        const auto [entry, isNew] = columns_.emplace(words[0], columnOfType(words[1]));
        if (!isNew) place_.fail(fmt::format("column \"{}\" is declared twice", words[0]));
        if (words.size() < 3) return;
        if (words[2] == "optional")
            entry->second.optional = true;
        else
            entry->second.fallback = valueOf(words[0], words[2]);
    }

    Column columnOfType(const std::string& type) {
        constexpr std::string_view kModule = "module(";
        if (type == "number") return {Type::number};
        if (type == "text") return {Type::text};
        if (type == "bool") return {Type::boolean};
        if (type == "any") return {Type::any};
        if (!type.starts_with(kModule) || !type.ends_with(')'))
            place_.fail(fmt::format("no type \"{}\"", type));

        // For module(doll) this takes 12 - 7 - 1 = 4 letters from index 7, which is doll.
        const std::string sprite = type.substr(kModule.size(), type.size() - kModule.size() - 1);
        if (!art_.sprites.contains(sprite)) place_.fail(fmt::format("no sprite \"{}\"", sprite));
        if (!sprites_.contains(sprite)) sprites_[sprite] = buildSprite(art_, sprite);
        return {Type::module, sprite};
    }

    void checkName(const std::string& name) const {
        if (name != key_ && !columns_.contains(name)) place_.fail(fmt::format("no column \"{}\"", name));
    }

    // Bare words take their names from the order in turn, and settings use up no place in it. With
    // the order name cost, the words sword tint=red 5 give name=sword, tint=red and cost=5.
    Cells cellsOf(const Words& words, const Words& order) const {
        Cells cells;
        std::size_t aligned = 0;
        for (const std::string& word : words) {
            if (!isSetting(word) && aligned == order.size())
                place_.fail(fmt::format("{} is a cell too many", word));
            const Setting cell = isSetting(word) ? settingOf(word) : Setting{order[aligned++], word};
            checkName(cell.name);
            // A dash fills its place in the order but sets nothing, which leaves the cell to
            // @with, to the default or to the check for missing ones.
            if (cell.value != "-" && !cells.emplace(cell.name, *cell.value).second)
                place_.fail(fmt::format("{} is given twice", cell.name));
        }
        if (aligned < order.size()) place_.fail(fmt::format("the cell for {} is missing", order[aligned]));
        return cells;
    }

    // The column's type decides how a word is read: 5 is the string "5" in a text column and a
    // number in one of type any. There, whatever is no number, flag, list or object ends up as
    // text.
    json valueOf(const std::string& name, const std::string& word) const {
        const Column& column = columns_.at(name);
        const auto number = numberIn(word);
        const bool isFlag = word == "true" || word == "false";
        switch (column.type) {
        case Type::number:
            if (!number) place_.fail(fmt::format("{}: \"{}\" is not a number", name, word));
            return jsonNumber(*number);
        case Type::boolean:
            if (!isFlag) place_.fail(fmt::format("{}: \"{}\" is neither true nor false", name, word));
            return word == "true";
        case Type::any:
            if (number) return jsonNumber(*number);
            if (isFlag || word.starts_with('[') || word.starts_with('{')) return jsonOf(place_, word);
            break;
        case Type::module:
            if (word == kNothing || sprites_.at(column.sprite).modules.contains(word)) return moduleId(word);
            place_.fail(fmt::format("{}: sprite \"{}\" has no module \"{}\"", name, column.sprite, word));
        case Type::text: break;
        }
        return textOf(place_, word);
    }

    // Goes by the columns, so the key itself enters the row only if it is declared as one.
    json rowOf(const Cells& cells) const {
        json row = json::object();
        for (const auto& [name, column] : columns_) {
            if (const auto cell = cells.find(name); cell != cells.end())
                row[name] = valueOf(name, cell->second);
            else if (column.fallback)
                row[name] = *column.fallback;
            else if (!column.optional)
                place_.fail(fmt::format("{} is missing, and has no default", name));
        }
        // Where the column that stands for the row is optional and has no cell, the subscript
        // gives null.
        return only_.empty() ? row : row[only_];
    }

    void addRow(const Words& words) {
        if (table_.is_null()) place_.fail("a table begins with @keyed or @numbered");
        Cells cells = cellsOf(words, order_);
        // insert leaves names that are present alone, so a row's own cell wins over @with.
        cells.insert(shared_.begin(), shared_.end());

        if (table_.is_array()) {
            const std::string number = std::to_string(table_.size() + 1);
            // emplace keeps a number that the row states and adds the counted one otherwise.
            // Counting runs on across the files: after 2 rows the next must be 3.
            const std::string& stated = cells.emplace(key_, number).first->second;
            if (stated != number) place_.fail(fmt::format("this is row {}, not {}", number, stated));
            table_.push_back(rowOf(cells));
            return;
        }
        if (!cells.contains(key_)) place_.fail(fmt::format("the key {} is missing", key_));
        const std::string key = textOf(place_, cells.at(key_));
        if (table_.contains(key)) place_.fail(fmt::format("there is a row \"{}\" already", key));
        table_[key] = rowOf(cells);
    }

    const Library& art_;
    std::map<std::string, Sprite> sprites_;  ///< Those of the module columns.
    Place place_;
    json table_;
    std::string key_;
    std::string only_;  ///< The column that stands for the whole row, if any.
    std::map<std::string, Column> columns_;
    Words order_;   ///< From the last @cells.
    Cells shared_;  ///< From the last @with.
};

Job tableJob(const std::string& name, const std::vector<fs::path>& files,
             const std::shared_ptr<const Library>& art) {
    std::vector<fs::path> sources = files;
    // Module columns are looked for in the first file alone, so they belong there. The files of
    // each sprite found become sources, since its modules decide which names the table may use.
    const std::string heading = readFile(files[0]);
    for (const auto& [sprite, lines] : art->sprites) {
        if (heading.find(fmt::format("module({})", sprite)) == std::string::npos) continue;
        Dependencies needs(*art);
        needs.addSprite(sprite);
        for (const fs::path& file : needs.files()) sources.push_back(file);
    }
    // The copied pointer keeps the library alive until the job has run, as TableReader holds only
    // a reference. A fresh reader for each run keeps jobs from sharing state.
    return {"table/" + name, sources, [=](const fs::path& out, const fs::path&) {
                TableReader reader(*art);
                for (const fs::path& file : files) reader.read(file);
                writeFile(out / "dat" / (name + ".jsn"), reader.take().dump());
            }};
}

}  // namespace

std::vector<Job> tableJobs(const fs::path& assets, const std::shared_ptr<const Library>& art) {
    const fs::path folder = assets / "tables";
    std::map<std::string, std::vector<fs::path>> tables;
    for (const fs::path& file : filesUnder(folder, ".txt")) {
        // The first step below the folder names the table: items.txt and items/swords.txt both
        // belong to items.
        auto& files = tables[file.lexically_relative(folder).begin()->stem()];
        // A file right in the folder goes first, for the declarations that the others rely on; the
        // rest keep their sorted order.
        files.insert(file.parent_path() == folder ? files.begin() : files.end(), file);
    }

    std::vector<Job> jobs;
    jobs.reserve(tables.size());
    for (const auto& [name, files] : tables) jobs.push_back(tableJob(name, files, art));
    return jobs;
}

}  // namespace bw::bake
