/*
 * Turns property names into keys of the save store through the base properties table, converting
 * values on the way in and filling gaps with defaults on the way out. The getters all read through
 * `find`; `set` converts by the property's type, while `writeDefaults` copies the table's rows
 * straight in. Resets and a replaced store are announced through `replaced`, a single `set` is
 * not.
 */
#include "state/value_store.h"

#include "state/tables/tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw {
namespace {

/// The save store takes only finite numbers.
std::optional<Value> asStoredNumber(const std::optional<Value>& value) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    const auto number = value ? value->number() : std::nullopt;
    // NaN has to go first, because `std::clamp` would hand it back unchanged; infinity passes on
    // and becomes the largest finite double.
    if (!number || std::isnan(*number)) return std::nullopt;
    return std::clamp(*number, -kLargest, kLargest);
}

}  // namespace

ValueStore::ValueStore(MgrSettings& store, const Tables& tables)
    : store_(store), tables_(tables), storeReplaced_(store.replaced.listen([this] { replaced.emit(); })) {}

void ValueStore::init() {
    if (!store_.getBool(kFirstRunMark)) {
        // The mark and the defaults share a batch, so the disk does not get the one without the
        // other.
        const auto together = batch();
        store_.set(kFirstRunMark, true);
        writeDefaults();
    }
    replaced.emit();
}

void ValueStore::set(std::string_view name, const std::optional<Value>& value) {
    const BasePropertyRow* property = tables_.basePropertiesData.find(name);
    if (!property) return;
    switch (property->type) {
    case PropertyType::number: return store_.set(property->key, asStoredNumber(value));
    case PropertyType::string:
        return store_.set(property->key, value && *value != Value(false) ? *value : "");
    case PropertyType::bool_: return store_.set(property->key, value);
    }
}

const Value* ValueStore::find(std::string_view name) const {
    const BasePropertyRow* property = tables_.basePropertiesData.find(name);
    if (!property) return nullptr;
    const Value* saved = store_.find(property->key);
    // A number property whose default is 5 still reads as 0 through `getInt` once its saved value
    // is gone, because the table is not asked for numbers.
    if (saved || property->type == PropertyType::number) return saved;
    return &property->default_;
}

std::optional<Value> ValueStore::get(std::string_view name) const {
    const Value* value = find(name);
    return value ? std::optional(*value) : std::nullopt;
}

double ValueStore::getInt(std::string_view name) const {
    const Value* value = find(name);
    return value ? value->number().value_or(0) : 0;
}

bool ValueStore::getBool(std::string_view name) const {
    const Value* value = find(name);
    return value && value->flag();
}

std::string ValueStore::getString(std::string_view name) const {
    const Value* value = find(name);
    return value ? value->text() : "";
}

int ValueStore::getWhole(std::string_view name, int low, int high) const {
    // With bounds 0 and 9, 2.7 gives 2 and -0.5 gives 0. Should `high` lie below `low`, `low`
    // wins.
    return std::max(low, std::min(high, floorToInt(getInt(name))));
}

std::string ValueStore::getColumnName(std::string_view name) const {
    std::string saved = getString(name);
    if (tables_.dataModelData.at(1).has(saved)) return saved;
    const BasePropertyRow* property = tables_.basePropertiesData.find(name);
    return property ? property->default_.text() : "";
}

bool ValueStore::checkCondition(const ItemList& condition) const {
    // An empty condition holds. An unknown name counts as 0, so it passes a minimum of 0 but not
    // of 1.
    return std::ranges::all_of(condition, [this](const ItemListEntry& test) {
        return test.count ? getInt(test.itemId) >= *test.count : getString(test.itemId) == test.value;
    });
}

void ValueStore::resetSettings() {
    const auto together = batch();
    // Both must be read before `writeDefaults` overwrites them.
    const bool opening = getBool("opening");
    const auto seed = get("random_seed");
    writeDefaults();
    set("opening", opening);
    set("random_seed", seed);
    replaced.emit();
}

void ValueStore::clear() {
    const auto together = batch();
    writeDefaults();
    replaced.emit();
}

void ValueStore::writeDefaults() {
    for (const BasePropertyRow& property : tables_.basePropertiesData)
        store_.set(property.key, property.default_);
}

}  // namespace bw
