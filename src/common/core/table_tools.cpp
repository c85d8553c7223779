#include "common/core/table_tools.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bw::sptools {
namespace {

std::string identity(const Json& table) {
    return fmt::format("table: {}", fmt::ptr(&table));
}

std::string plainText(const Json& json) {
    return toValue(json).value_or("nil").text();
}

std::optional<int> positionOf(const Json& table, const std::function<bool(const Json&)>& matches) {
    const auto found = std::find_if(table.begin(), table.end(), matches);
    if (!table.is_structured() || found == table.end()) return std::nullopt;
    return static_cast<int>(std::distance(table.begin(), found)) + 1;
}

void writeMembers(const Json& table, const std::string& indent, int level, std::optional<int> depth,
                  std::string& out) {
    for (int position = 1; const auto& item : table.items()) {
        const std::string key = table.is_array() ? std::to_string(position++) : item.key();
        const Json& member = item.value();
        out += fmt::format("{}[{}] => ", indent, key);
        if (!member.is_structured()) {
            out += member.is_string() ? '"' + plainText(member) + "\"\n" : plainText(member) + '\n';
            continue;
        }
        out += identity(member) + " {\n";
        if (depth && level + 1 >= *depth) {
            out += fmt::format("{}more than {} level\n", indent, *depth);
        } else {
            writeMembers(member, indent + std::string(key.size() + 8, ' '), level + 1, depth, out);
        }
        out += indent + std::string(key.size() + 6, ' ') + "}\n";
    }
}

}  // namespace

std::string table2str(const Json& table, std::optional<int> depth) {
    if (!table.is_structured()) return plainText(table);
    std::string out = identity(table) + " {\n";
    writeMembers(table, "  ", 1, depth, out);
    return out + "}\n\n";
}

void tableAction(Json& table, std::optional<int> depth, std::string_view key,
                 const std::function<void(Json&)>& action) {
    if (depth && *depth < 1) return;
    const auto keys = table_get_keys(table);
    auto member = table.begin();
    for (const Value& own : keys) {
        Json& nested = *member++;
        if (!nested.is_structured()) continue;
        if (own.text() == key) action(nested);
        tableAction(nested, depth ? std::optional(*depth - 1) : depth, key, action);
    }
}

Json table_copy(const Json& table) {
    return table;
}

Json tableClone(const Json& table) {
    return table;
}

std::size_t table_size(const Json& table) {
    return table.is_structured() ? table.size() : 0;
}

std::vector<Value> table_get_keys(const Json& table) {
    std::vector<Value> keys;
    if (!table.is_structured()) return keys;
    for (const auto& item : table.items())
        keys.push_back(table.is_array() ? Value(keys.size() + 1) : Value(item.key()));
    return keys;
}

std::optional<int> table_get_index(const Json& table, const Value& value) {
    return positionOf(
        table, [&](const Json& member) { return toValue(member) && plainText(member) == value.text(); });
}

const Json* table_get_by_index(const Json& table, int position) {
    if (position < 1 || std::cmp_greater(position, table_size(table))) return nullptr;
    return &*std::next(table.begin(), position - 1);
}

std::optional<Value> table_get_key_by_index(const Json& table, int position) {
    if (!table_get_by_index(table, position)) return std::nullopt;
    return table_get_keys(table)[position - 1];
}

std::optional<Value> tableFind(const Json& table, const Json& value) {
    const auto position = positionOf(table, [&](const Json& member) { return member == value; });
    return table_get_key_by_index(table, position.value_or(0));
}

bool tableRemoveValue(Json& list, const Json& value) {
    const auto position = positionOf(list, [&](const Json& member) { return member == value; });
    if (!list.is_array() || !position) return false;
    list.erase(*position - 1);
    return true;
}

Json ArrayDecodeName(const Json& packed) {
    if (packed.is_null()) return packed;
    const Json& names = packed.at("__ns");
    Json records = Json::array();
    for (const Json& row : packed.at("__vs")) {
        Json& record = records.emplace_back(Json::object());
        for (std::size_t i = 0; i < std::min(names.size(), row.size()); ++i)
            record[plainText(names.at(i))] = row.at(i);
    }
    return records;
}

}  // namespace bw::sptools

bw::Json bw::tinyutils::tableCopy(const Json& table) {
    return table;
}
