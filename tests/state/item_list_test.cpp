/*
 * Pins down how bar-separated lists, key-value structures and quality-prefixed item ids are read,
 * including their malformed entries.
 */
#include "state/item_list.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ItemList, SkipsEmptyEntriesButCountsTheirPlaces) {
    const ItemList expected{{1, "a", 0}, {2, "b", 2, "2"}, {5, "c", std::nullopt, "x"}, {6, "d", 0.5, ".5"}};
    // The entries without an id, third and fourth, give no item but use up their places, so c is
    // 5.
    EXPECT_EQ(parseItemList("a|b:2|:5||c:x|d:.5:9|"), expected);
    EXPECT_TRUE(parseItemList("").empty());
}

TEST(ItemList, TheLastWordOnAKeyOfAStructureHolds) {
    const Structure expected{{"a", 2}, {"b", "x"}, {"d", "true"}};
    EXPECT_EQ(parseStructure("a:1|b:x|c:3||a:2|c|d:true"), expected);
}

TEST(ItemList, OnlyTheFirstDigitOfAnIdIsItsQuality) {
    EXPECT_EQ(splitItemId("03sword").quality, 0);
    EXPECT_EQ(splitItemId("03sword").baseId, "3sword");
    EXPECT_EQ(splitItemId("sword_3").quality, std::nullopt);
    EXPECT_EQ(splitItemId("sword_3").baseId, "sword_3");
    EXPECT_EQ(splitItemId("").quality, std::nullopt);
}

}  // namespace
}  // namespace bw
