/*
 * Checks how a language code is chosen, which files its texts and pictures come from, and how
 * placeholders in a text are filled. A test writes its resources into the temporary folder, picks
 * a language with choose and then asks the core's language or resource manager. The chosen code
 * also decides which variant of a resource file is opened, so both managers depend on it. The two
 * language classes are run side by side on the same input, since they give different codes for
 * some devices.
 */
#include "common/core/enc.h"
#include "platform/sdl/image_file.h"
#include "support/test_core.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

struct Languages : testing::Test {
    test::TempDir dir;
    test::Started<> core{dir};

    // Call it after the language files are written, for init to find them.
    void choose(const std::string& code) {
        core.mgr_settings.set("lang", code);
        core.mgr_lang.init();
    }
};

TEST_F(Languages, TheCodeComesFromThePlayersChoiceOrElseTheDevice) {
    struct Case {
        std::optional<Value> saved;
        Locale device;
        std::string code, olderCode;
    };
    // A device may report a display name instead of a tag, so the region has to tell the scripts
    // apart: the Chinese name with HK becomes zh-Hant_CN and the one with CN becomes zh. The saved
    // "x/../../y" would lead out of the language folder as part of a file name; it is passed over
    // and the device's "de" is used.
    for (const Case& c : {Case{{}, {"中文", "HK"}, "zh-Hant_CN", "中文"},
                          {{}, {"Chinese (Simplified, PRC)", "CN"}, "zh", "zh"},
                          {{}, Locale::parse("zh_TW.UTF-8"), "zh-Hant_CN", "zh-tw"},
                          {{}, Locale::parse("zh_CN"), "zh", "zh"},
                          {{}, {"zh-Hant-HK", "HK"}, "zh-Hant_CN", "zh-hant_cn"},
                          {{}, {"pt-BR", "BR"}, "pt-BR", "pt-br"},
                          {"en", {"zh-Hans-CN", "CN"}, "en", "en"},
                          {"x/../../y", {"de", "DE"}, "de", "de"}}) {
        core.mgr_settings.set("lang", c.saved);
        // The locale is fixed at construction, so each row needs new objects.
        MgrLang lang(core.mgr_res, core.mgr_settings, c.device, core.log);
        lang.init();
        EXPECT_EQ(lang.getLang(), c.code);
        MgrLangBak older(core.mgr_res, core.mgr_settings, c.device, core.log);
        older.init();
        EXPECT_EQ(older.getLang(), c.olderCode);
    }
}

TEST_F(Languages, ALanguageWithItsOwnFileDoesNotReadThePlainOne) {
    // German has no file of its own and gets lang.jsn with clang.jsn laid over it, so "hello" is
    // "Hi". Chinese has one, which takes the place of lang.jsn: "plain" is then empty, while
    // "shared" still comes from clang.jsn.
    dir.write("res/lang/lang.jsn", R"({"hello": "Hello", "plain": "only here"})");
    dir.write("res/lang/clang.jsn", R"({"hello": "Hi", "shared": "a<br>b", "odd": 5})");
    dir.write("res/lang/lang_zh.jsn", enc::toFileForm(R"({"hello": "你好"})"));
    choose("de");
    EXPECT_EQ(core.mgr_lang.getString("hello"), "Hi");
    EXPECT_EQ(core.mgr_lang.getString("plain"), "only here");
    choose("zh");
    // "plain" has no Chinese text and "odd" is a number, so "hello" is the first key that counts.
    EXPECT_EQ(core.mgr_lang.getString(core.mgr_lang.firstKey({"plain", "odd", "hello", "shared"})), "你好");
    EXPECT_EQ(core.mgr_lang.getString("plain"), "");
    EXPECT_EQ(core.mgr_lang.getString("shared"), "a\nb");
}

TEST_F(Languages, PlaceholdersAreFilledLiterallyAndInTurn) {
    dir.write("res/lang/lang.jsn", R"({"t": "{1} of {2}, {1}; {app_name}"})");
    choose("en");
    const MgrLang& lang = core.mgr_lang;
    EXPECT_EQ(lang.getString("t", {3, "50%"}), "3 of 50%, 3; {app_name}");
    // A parameter without a value leaves its placeholder standing, as does a name that nobody
    // supplied.
    EXPECT_EQ(lang.getString("t", {std::nullopt, false}), "{1} of false, {1}; {app_name}");
    // The parameters go in one after the other. Filling {1} brings in a new {1} and {2}; the new
    // {1} stays, while the {2} is filled in the next turn. The sum is printed as 0.3 despite its
    // rounding error.
    EXPECT_EQ(lang.getString("t", {"{1}{2}", 0.1 + 0.2}), "{1}0.3 of 0.3, {1}0.3; {app_name}");
    EXPECT_EQ(lang.getNamedString("t", {{"app_name", "B"}, {"2", 7}}), "{1} of 7, {1}; B");
}

TEST_F(Languages, ACountChoosesTheWordThatSuitsIt) {
    struct Case {
        TextParams params;
        std::string filled;
    };
    const std::string text = "{1} free {1:cell/cells}, {2:a gem/gems}; {1:odd}";
    // Only a count of exactly one takes the first word, and the text "1" is such a count; 0, 1.5
    // and -1 take the second. A choice without a slash is left as it is. In the last row {1}
    // inserts "{2:x/y}", which the second parameter, being 1, then turns into "x".
    for (const Case& c : {
             Case{{1, 1}, "1 free cell, a gem; {1:odd}"},
             {{2, 0}, "2 free cells, gems; {1:odd}"},
             {{0, 1.5}, "0 free cells, gems; {1:odd}"},
             {{"1", 12}, "1 free cell, gems; {1:odd}"},
             {{-1, 11}, "-1 free cells, gems; {1:odd}"},
             {{std::nullopt, 1}, "{1} free {1:cell/cells}, a gem; {1:odd}"},
             {{"{1:x/y}", "{2:x/y}"}, "{1:x/y} free cells, gems; {1:odd}"},
             {{"{2:x/y}", 1}, "x free cells, a gem; {1:odd}"},
         }) {
        EXPECT_EQ(fillPlaceholders(text, c.params), c.filled) << c.filled;
    }
    dir.write("res/lang/lang.jsn", R"({"t": "{n}\u00A0{n:coin/coins}, {app}"})");
    choose("en");
    EXPECT_EQ(core.mgr_lang.getNamedString("t", {{"n", 1}, {"app", "B"}}), "1\u00A0coin, B");
    EXPECT_EQ(core.mgr_lang.getNamedString("t", {{"n", 400}}), "400\u00A0coins, {app}");
}

TEST_F(Languages, AResourceIsItsVariantWhereOneIsShippedAndNothingWhenBroken) {
    // A byte order mark before the JSON must not make it unreadable.
    dir.write("res/dat/items.jsn", "\xEF\xBB\xBF[1]");
    dir.write("res/dat/items_zh.jsn", "[2]");
    dir.write("res/dat/broken.jsn", "[");
    dir.write("secret.jsn", "[3]");
    const MgrRes& res = core.mgr_res;
    EXPECT_EQ(res.readObjfromFile("dat/items.jsn")->at(0), 1);
    choose("zh");
    EXPECT_EQ(res.getFileName("dat/items.jsn"), "res/dat/items_zh.jsn");
    // In turn: a missing file, a malformed one, one outside the resource folder, a folder, and no
    // name. The lenient calls give nothing, while requireObj throws with the name in front.
    for (const char* name : {"dat/none.jsn", "dat/broken.jsn", "../secret.jsn", "dat", ""}) {
        EXPECT_FALSE(res.readObjfromFile(name).has_value()) << name;
        EXPECT_THAT([&] { res.requireObj(name); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(name)));
        EXPECT_FALSE(res.newImage(name));
    }
}

TEST_F(Languages, AFrameIsCutFromItsLanguagesSheet) {
    // Names count frames from 1, so "btn" is the second frame, at x 1 and 3 by 2 in size; the
    // sprite's frame() counts from 0 and says 1.
    dir.write("res/ui/panel.jsn", R"({"names": {"btn": 2}, "options": {"frames": [
        {"x": 0, "y": 0, "width": 1, "height": 1}, {"x": 1, "y": 0, "width": 3, "height": 2}]}})");
    // The sheets differ in height so that the checks can tell them apart: the image is cut from
    // the "en" sheet of height 2, the sprite from the plain one of height 3.
    savePng({4, 2, std::vector<Pixel>(8)}, dir / "res/ui/panelen.png");
    savePng({4, 3, std::vector<Pixel>(12)}, dir / "res/ui/panel.png");
    const MgrRes& res = core.mgr_res;

    const auto image = res.newImage(ImageSpec{"ui/panel.jsn", "btn"});
    EXPECT_EQ(image->source(), (Rect{1, 0, 3, 2}));
    EXPECT_EQ(image->texture()->bitmap.height, 2);
    EXPECT_FALSE(res.newImage(ImageSpec{"ui/panel.jsn", "none"}));

    const auto sprite = res.newSprite({"ui/panel.jsn", "btn"});
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_EQ(sprite->texture()->bitmap.height, 3);
    EXPECT_TRUE(res.newSpriteSheet({"ui/panel.jsn"}, {{.name = "spin"}}, true)->isPlaying());
}

}  // namespace
}  // namespace bw
