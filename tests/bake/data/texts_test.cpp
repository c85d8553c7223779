/*
 * Bakes lines of key, English and Chinese into one JSON file for each language. The traditional
 * Chinese file has no column of its own: it is converted from the Chinese one and then mended with
 * a list of words. The tests compare the files byte for byte, and check that mistakes in the texts
 * and in the word list are found at their lines.
 */
#include "bake/data/texts.h"

#include "support/bake_checks.h"

namespace bw::bake {
namespace {

TEST(Texts, BecomeOneFileForEachLanguage) {
    const test::TempDir dir;
    // A heading puts its name before the keys that follow, so `load` becomes `tip.load`, and the
    // empty heading ends that. Escapes stand for characters that would otherwise be lost or
    // misread: `\|` for the bar, `\_` for a blank at the end, and `\~` for a blank that does not
    // break.
    dir.write("lang/a.txt",
              "# Tips\n[tip]\nload | Loading {1} | 加载{1}\n[]\nbar | a\\|b\\_ | 门\nwait | {1}\\~s | {1}秒\n"
              "cells | {1} free {1:cell/cells} | {1}个空格\n");
    test::bakeInto(dir, textJobs(dir.path()));
    EXPECT_EQ(dir.read("res/lang/lang_en.jsn"),
              "{\"bar\":\"a|b \",\"cells\":\"{1} free {1:cell/cells}\",\"tip.load\":\"Loading {1}\","
              "\"wait\":\"{1}\u00A0s\"}")
        << "a number and its unit are joined by a blank that no line ends at";
    EXPECT_EQ(dir.read("res/lang/lang.jsn"), dir.read("res/lang/lang_en.jsn"));
    EXPECT_EQ(dir.read("res/lang/lang_zh.jsn"),
              R"({"bar":"门","cells":"{1}个空格","tip.load":"加载{1}","wait":"{1}秒"})");
    EXPECT_EQ(dir.read("res/lang/lang_zh-Hant_CN.jsn"),
              R"({"bar":"門","cells":"{1}個空格","tip.load":"載入{1}","wait":"{1}秒"})");
}

TEST(Texts, TraditionalTakesTheMendedWords) {
    const test::TempDir dir;
    dir.write("lang/a.txt", "bag | Bag | 背包\nguard | Bell guard | 钟卫\n");
    // These are the conversion's own choices. If they ever come out right by themselves, this
    // first check fails and other words have to be found to show the mending.
    const std::string unmended = R"({"bag":"揹包","guard":"鍾衛"})";
    test::bakeInto(dir, textJobs(dir.path()));
    EXPECT_EQ(dir.read("res/lang/lang_zh-Hant_CN.jsn"), unmended) << "the conversion has learnt these words";

    dir.write("lang/traditional.words", "# wrong right\n揹包 背包\n鍾衛 鐘衛  # the bell's\n");
    test::bakeInto(dir, textJobs(dir.path()));
    EXPECT_EQ(dir.read("res/lang/lang_zh-Hant_CN.jsn"), R"({"bag":"背包","guard":"鐘衛"})");

    // An entry must match text that is already converted, so the simplified spelling in the first
    // case finds nothing. Such an entry is reported rather than passed over, since it would have
    // no effect.
    test::expectComplaints(dir, "lang/traditional.words", [&] { test::bakeInto(dir, textJobs(dir.path())); },
                           {
                               {"揹包 背包\n钟卫 鐘衛", "2: no converted text holds \"钟卫\""},
                               {"揹包 背包 書包", "1: expected: the converted word and the right one"},
                               {"揹包 揹包", "1: the two words are the same"},
                           });
}

TEST(Texts, MistakesNameTheirLine) {
    const test::TempDir dir;
    // This file stays beside the faulty one, so the last case shows that a key must be unique
    // across files.
    dir.write("lang/a.txt", "ok | OK | 好");
    // Placeholders are compared by number: a word chosen by a count may be missing from the
    // Chinese text, but its number may not. Such a choice has exactly two forms, so one word and
    // three words are both refused.
    test::expectComplaints(
        dir, "lang/b.txt", [&] { test::bakeInto(dir, textJobs(dir.path())); },
        {
            {"\nno | No", "2: expected: key | English | Chinese"},
            {"no | No |", "1: a translation is missing"},
            {"n | {1} of {2} | {1}", "1: the two languages have different placeholders"},
            {"n | {1:cell/cells} | {2}", "1: the two languages have different placeholders"},
            {"n | {1} {1:cells} | {1}", "1: a word that a count chooses is written"},
            {"n | {1} {1:a/b/c} | {1}", "1: a word that a count chooses is written"},
            {"ok | Fine | 好", "1: \"ok\" is written at"},
        });
}

}  // namespace
}  // namespace bw::bake
