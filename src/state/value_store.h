/// The game's saved values by the names of the base properties: a typed view of the save store, which
/// holds nothing itself.
#pragma once

#include "common/core/mgr_settings.h"
#include "state/item_list.h"

namespace bw {

struct Tables;

/// A name that is no base property is never written, and reads as nothing, 0, false or the empty text.
/// So does a number property that the save lacks: its value went when it was set to what is no number. A
/// flag or a text that the save lacks reads as its default.
class ValueStore {
public:
    /// Leaves room to count on in an `int`.
    static constexpr int kLargestWhole = 1'000'000'000;

    ValueStore(MgrSettings& store, const Tables& tables);

    /// Gives a new installation its defaults.
    void init();

    /// Changes made while it lives reach the disk as one.
    MgrSettings::Batch batch() { return store_.batch(); }

    /// Converts to the property's type. What is no number takes a number property's value away.
    void set(std::string_view name, const std::optional<Value>& value);
    void add(std::string_view name, double amount) { set(name, getInt(name) + amount); }

    std::optional<Value> get(std::string_view name) const;
    double getInt(std::string_view name) const;  ///< A fraction stays a fraction.
    bool getBool(std::string_view name) const;
    std::string getString(std::string_view name) const;

    /// Cut down and held within bounds, since a save may hold any number. For counting and for indexing.
    int getWhole(std::string_view name, int low = -kLargestWhole, int high = kLargestWhole) const;

    /// Of a property that names a column of the level model: its default, if the saved name is no column.
    std::string getColumnName(std::string_view name) const;

    /// In "level:5|opening:true" a number is a minimum, and any other value must be equal.
    bool checkCondition(const ItemList& condition) const;
    bool checkCondition(std::string_view condition) const { return checkCondition(parseItemList(condition)); }

    /// Every property back to its default; but an opening that has been seen stays seen, and the seed that
    /// this installation drew stays its own.
    void resetSettings();

    /// The same, and the opening too.
    void clear();

    /// Everything may be different: the store was reset, or a cloud copy has taken its place.
    Signal<> replaced;

private:
    const Value* find(std::string_view name) const;
    void writeDefaults();

    MgrSettings& store_;
    const Tables& tables_;
    Handle storeReplaced_;
};

}  // namespace bw
