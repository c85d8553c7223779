/// Looking into JSON tables: objects, whose keys are texts, and arrays, whose keys count from 1.
#pragma once

#include "common/core/json.h"

#include <functional>
#include <vector>

namespace bw::sptools {

/// Spelled out over many lines. A table `depth` levels down, the outermost being level 1, shows only that
/// there is more.
std::string table2str(const Json& table, std::optional<int> depth = std::nullopt);

/// Calls `action` with each table stored under `key`, depth first, looking `depth` levels down at most.
void tableAction(Json& table, std::optional<int> depth, std::string_view key,
                 const std::function<void(Json&)>& action);

/// JSON shares nothing, so the deep copy and the shallow one are the same.
Json table_copy(const Json& table);
Json tableClone(const Json& table);

std::size_t table_size(const Json& table);
std::vector<Value> table_get_keys(const Json& table);

/// Positions count from 1, in the order of the keys. Values are compared by their texts.
std::optional<int> table_get_index(const Json& table, const Value& value);
const Json* table_get_by_index(const Json& table, int position);
std::optional<Value> table_get_key_by_index(const Json& table, int position);

/// The key of the first entry that equals the value.
std::optional<Value> tableFind(const Json& table, const Json& value);

/// Takes the first such element out of an array; false when there is none.
bool tableRemoveValue(Json& list, const Json& value);

/// From column names in `__ns` and rows in `__vs` to an array of records; null stays null.
Json ArrayDecodeName(const Json& packed);

}  // namespace bw::sptools

namespace bw::tinyutils {

Json tableCopy(const Json& table);

}  // namespace bw::tinyutils
