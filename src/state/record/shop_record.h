/// How many of each item the shop has sold since it was last restocked.
#pragma once

#include <string_view>

namespace bw {

class ValueStore;

class ShopRecord {
public:
    explicit ShopRecord(ValueStore& values) : values_(values) {}

    double getShopItemSoldCount(std::string_view itemId) const;
    void incShopItemSoldCount(std::string_view itemId);
    void restock();

private:
    ValueStore& values_;
};

}  // namespace bw
