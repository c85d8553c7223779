/// The hero's coins and gems.
#pragma once

#include "state/value_store.h"

namespace bw {

class Purse {
public:
    explicit Purse(ValueStore& values) : values_(values) {}

    double getCoins() const { return values_.getInt("coins"); }
    double getGems() const { return values_.getInt("gems"); }
    void setCoins(double coins) { values_.set("coins", coins); }
    void setGems(double gems) { values_.set("gems", gems); }

    /// A negative amount is taken whether or not it is there.
    void addCoins(double amount) { values_.add("coins", amount); }
    void addGems(double amount) { values_.add("gems", amount); }

    /// False, and nothing is taken, when there is too little.
    [[nodiscard]] bool spendCoins(double price) { return spend("coins", price); }
    [[nodiscard]] bool spendGems(double price) { return spend("gems", price); }

private:
    bool spend(std::string_view currency, double price) {
        if (values_.getInt(currency) < price) return false;
        values_.add(currency, -price);
        return true;
    }

    ValueStore& values_;
};

}  // namespace bw
