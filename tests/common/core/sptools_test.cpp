#include "common/core/sptools.h"
#include "common/core/table_tools.h"
#include "common/core/text_codecs.h"
#include "common/core/text_format.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bw::sptools {
namespace {

TEST(Numbers, OnlyDecimalAndHexadecimalTextsReadAsNumbers) {
    for (const auto& [text, number] :
         {std::pair{" 12 ", 12.0}, {"-.5", -0.5}, {"+1e3", 1000.0}, {"0x1F", 31.0}, {"5.", 5.0}}) {
        EXPECT_EQ(toNumber(text), number) << text;
    }
    for (const char* text : {"", " ", "1 2", "12a", "--1", "inf", "nan", "1e999", "0x", "0x1p3", "."}) {
        EXPECT_EQ(toNumber(text), std::nullopt) << text;
    }
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(1e15), "1e+15");
    EXPECT_EQ(floorToInt(-0.5), -1);
    EXPECT_EQ(floorToInt(1e300), INT_MAX);
}

TEST(Numbers, AreCutTowardZeroWithoutLosingADigitToBinaryFractions) {
    for (const auto& [number, decimals, cut] : {std::tuple{12.39, 1, 12.3},
                                                {0.1 + 0.2, 1, 0.3},
                                                {0.3 * 3, 1, 0.9},
                                                {-1.29, 1, -1.2},
                                                {165.55, 0, 165.0},
                                                {0.57 * 100, 0, 57.0},
                                                {1.25, 2, 1.25}}) {
        EXPECT_DOUBLE_EQ(cutToDecimals(number, decimals), cut) << number;
    }
}

TEST(Texts, SplittingKeepsEmptyPieces) {
    EXPECT_EQ(splitString("", "|"), Texts{""});
    EXPECT_EQ(splitString("|a||b|", "|"), (Texts{"", "a", "", "b", ""}));
    EXPECT_EQ(splitString("a|b|c", "|", 2), (Texts{"a", "b"}));
    EXPECT_EQ(splitString("abc", "", 2), (Texts{"a", "b"}));
    EXPECT_EQ(split("|", "a|b|c", 2), (Texts{"a", "b|c"}));
    EXPECT_EQ(split("|", "a|b", 0), Texts{"a|b"});
    EXPECT_EQ(split("", "a"), std::nullopt);
}

TEST(Texts, AreFormattedAndEncoded) {
    const std::pair<std::string, std::string> cases[] = {
        {FormatNumber(std::nullopt), "0"},
        {FormatNumber(999), "999"},
        {FormatNumber(1048576.9), "1,048,576"},
        {FormatNumber(-1000.5), "-1,001"},
        {comma_value(-104857.25), "-104,857.25"},
        {FormatRanking(0), "-"},
        {FormatRanking(12), "12th"},
        {FormatRanking(23), "23rd"},
        {FormatRanking(111), "111th"},
        {FormatRanking(1001, true), "1,001st"},
        {FixString("a背包b", 6), "a背包b"},
        {FixString("a背包b", 2), "a背..."},
        {numberText(dotVertoNumber("v4.2.1 (beta)")), "4.21"},
        {numberText(dotVertoNumber("5.12")), "6.2"},
        {getSuffix("btnPage3", "btnPage") + getSuffix("btn", "btnPage"), "3"},
        {escape("a b&c=\n/"), "a%20b%26c%3D%0A/"},
        {escapeall("a"), "%%61"},
        {unescape("a+b%2b%zz%4"), "a b+%zz%4"},
        {HextoStr(StrtoHex("\xFF!") + "7").value(), "\xFF!"},
        {HextoStr("-1").value_or("none"), "none"},
        {Encrypt("ab", "abc"), "000002"},
        {encodeEquipeditem(decodeEquipeditemTable("a:1:2,hd07")), "1:2,hd07"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);

    EXPECT_EQ(decodeTable("a:1:2,b,c:"), (TextMap{{"a", "1:2"}, {"c", ""}}));
    EXPECT_THAT(decodeTable2("b,a:1"), testing::ElementsAre(std::nullopt, KeyValue{"a", "1"}));
    EXPECT_EQ(TQLoadString("a=1 ^b=x=y\nc= =d ^=e=5"), (TextMap{{"a", "1"}, {"b", "x=y"}, {"e", "5"}}));
}

TEST(Files, AreSplitCopiedAndWrittenFromTemplates) {
    EXPECT_FALSE(splitFileName("pop_shop.tui"));
    EXPECT_EQ(splitFileName("a/b/c/")->folder, "a/b");
    EXPECT_EQ(splitFileName("/c")->name, "c");

    const test::TempDir dir;
    ASSERT_TRUE(saveJsntoFile(dir / "list", Json::array({1})));
    EXPECT_FALSE(copyFile(dir / "none", dir / "list"));
    EXPECT_TRUE(
        createFileByTpl(dir / "list", dir / "out", [](const std::string& text) { return text + "!"; }));
    EXPECT_EQ(dir.read("out"), "[1]!");
}

TEST(Tables, AreWalkedAndSearched) {
    Json table = Json::parse(R"({"a": "5", "b": {"n": [1, 2, 1], "c": {"n": []}}, "n": 3})");
    tableAction(table, 2, "n", [](Json& list) { EXPECT_TRUE(tableRemoveValue(list, 1)); });
    EXPECT_EQ(table["b"]["n"], Json::array({2, 1}));
    EXPECT_EQ(table_get_index(table, 5), 1);
    EXPECT_EQ(tableFind(table, 5), std::nullopt);
    EXPECT_EQ(tableFind(table, 3), Value("n"));
    EXPECT_EQ(tableFind(table["b"]["n"], 1), Value(2));
    EXPECT_EQ(table_get_by_index(table, 4), nullptr);
    EXPECT_EQ(ArrayDecodeName(Json::parse(R"({"__ns": ["id", 7], "__vs": [["a", 1], ["b"]]})")),
              Json::parse(R"([{"id": "a", "7": 1}, {"id": "b"}])"));
}

}  // namespace
}  // namespace bw::sptools
