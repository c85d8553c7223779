/*
 * Checks that the shipped content is complete and that it fits: files and texts that are named
 * must exist, recipe scrolls must show what they teach, and screens must open without flaws in
 * each language. The two checkers, checkContent and the one behind the gallery, are tried from
 * both sides: on the shipped game they must find nothing, and on one spoilt on purpose they must
 * name the flaw. The scroll test compares pixels, cutting both icons from the atlas and seeking
 * one inside the other at falling sizes. The last test is about the driver itself, on whose taps
 * the play tests rest.
 */
#include "bake/paint/warp.h"
#include "playtest/content_check.h"
#include "playtest/gallery.h"
#include "support/own_resources.h"

#include <fmt/core.h>

namespace bw::playtest {
namespace {

using namespace testing;

// The matcher prints the whole list when it is not empty, so one failure names everything that is
// missing.
TEST(Content, NothingThatATableOrALayoutNamesIsMissing) {
    const test::TempDir dir;
    EXPECT_THAT(checkContent(test::gameOptions(dir)), IsEmpty());
}

TEST(Content, TheCheckFindsAMissingImageModuleTextAndFilm) {
    const test::TempDir dir;
    // The changes below go through res, and the check runs with its options, so the spoilt files
    // are the ones it reads.
    const test::OwnResources res(dir);
    res.remove("images/map/meadow_floor.png");
    res.remove("video/gameover.mp4");
    res.write("video/opening.mp4", "not a film");
    res.remove("images/ui/panel_dialog.png");
    // The index counts from 0 and the report from 1, so this is the "row 2" expected below.
    res.edit("dat/body_hat.jsn", [](Json& hats) { hats[1]["hat"] = "0x123"; });
    // Taken from the Chinese texts alone, so the report has to say which language lacks it.
    res.edit("lang/lang_zh.jsn", [](Json& texts) { texts.erase("card_metal_1.name"); });
    // A layout with a label that no language file knows. Its key is made of the file's name and
    // the ids on the way down: untranslated.root.lblHi.
    res.write("untranslated.tui",
              R"({"type":"group","id":"root","children":[{"type":"label","id":"lblHi","text":"Hello"}]})");

    const auto errors = checkContent(res.options());
    // Place and thing must stand in the same error, or the report would not help to find the
    // fault. Further errors are allowed, since one missing file may be named from several places.
    for (const auto& [place, thing] : {std::pair{"dat/map.jsn", "meadow_floor.png"},
                                       {"pop_msgbox.tui", "panel_dialog.png"},
                                       {"dat/body_hat.jsn: row 2, hat", "0x123"},
                                       {"card_metal_1.name", "in zh"},
                                       {"untranslated.root.lblHi", "in en"},
                                       {"scn_gameover", "no film \"video/gameover.mp4\": it is missing"},
                                       {"scn_opening", "no film \"video/opening.mp4\": it is broken"}}) {
        EXPECT_THAT(errors, Contains(AllOf(HasSubstr(place), HasSubstr(thing))));
    }
}

// Most refusals are never seen by a test that merely opens their screen.
TEST(Content, EveryToastAndQuestionInTheSourcesHasItsText) {
    const test::TempDir dir;
    test::Game game(dir);
    for (const auto& entry : fs::recursive_directory_iterator(BRASSWARDEN_SOURCE "/src")) {
        // An entry that can't be read as a file counts as empty and so yields no keys.
        const std::string source = readFile(entry.path()).value_or("");
        for (const char* opening : {"\"tip.", "\"msg."}) {
            // Starts one character further each time; from the same place it would find the same
            // key for ever.
            for (auto at = source.find(opening); at != std::string::npos; at = source.find(opening, at + 1)) {
                // Takes what is between the quotes. For "tip.sold" with its first quote at 0, the
                // closing one is at 9, and 9 - 0 - 1 gives the 8 characters of the key.
                const std::string key = source.substr(at + 1, source.find('"', at + 1) - at - 1);
                // A key that ends in a dot or an underscore, or holds a brace or an angle bracket,
                // is put together at run time and can't be looked up as it stands.
                if (key.ends_with('.') || key.ends_with('_') || key.find_first_of("{<") != std::string::npos)
                    continue;  // only part of one
                EXPECT_TRUE(game.app().mgr_lang.stringExists(key)) << key << " in " << entry.path();
            }
        }
    }
}

/// The icon's pixels, from the atlas, without the clear margins of its frame.
Bitmap iconPixels(const MgrGame& game, std::string_view icon) {
    const auto sprite = game.icons.newItemSprite(icon);
    const Bitmap& atlas = sprite->texture()->bitmap;
    const Rect& frame = sprite->source();
    // The bounds start inside out, left and top at the far edges and right and bottom at 0, so the
    // first visible pixel sets all four.
    int left = static_cast<int>(frame.right()), top = static_cast<int>(frame.bottom()), right = 0, bottom = 0;
    for (int y = static_cast<int>(frame.top); y < static_cast<int>(frame.bottom()); ++y) {
        for (int x = static_cast<int>(frame.left); x < static_cast<int>(frame.right()); ++x) {
            if (atlas.at(x, y).a == 0) continue;
            left = std::min(left, x), top = std::min(top, y);
            // Right and bottom lie one past the last visible pixel: a single pixel at x = 5 gives
            // left 5, right 6 and a width of 1.
            right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
    }
    // In a frame with nothing visible the bounds are still inside out. The width and height are
    // then held at 0 and the loops below don't run.
    Bitmap cut{std::max(right - left, 0), std::max(bottom - top, 0), {}};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) cut.pixels.push_back(atlas.at(x, y));
    }
    return cut;
}

/// As the art is painted, with the top left pixel at (0, 0).
bake::Canvas canvasOf(const Bitmap& bitmap) {
    bake::Canvas canvas({0, 0, bitmap.width, bitmap.height});
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const Pixel pixel = bitmap.at(x, y);
            canvas.set(x, y, {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    return canvas;
}

/// Where in `whole` every pixel that `part` shows is there: the place of `part`'s top left.
std::optional<std::pair<int, int>> whereShown(const Bitmap& whole, const bake::Canvas& part) {
    // The part's box need not start at (0, 0), so its pixels are read from box.left and box.top
    // onwards.
    const bake::Box box = part.box();
    // With <= a part that touches the far edge is still tried. One that is larger than the whole
    // never enters the loops and ends as not found.
    for (int top = 0; top + box.height <= whole.height; ++top) {
        for (int left = 0; left + box.width <= whole.width; ++left) {
            bool all = true;
            for (int y = 0; y < box.height && all; ++y) {
                for (int x = 0; x < box.width && all; ++x) {
                    const bake::Rgba shown = part.at(box.left + x, box.top + y);
                    const Pixel there = whole.at(left + x, top + y);
                    // Clear pixels of the part match anything, as the page shows through them; the
                    // others must be equal in colour and alpha. A part that is clear all over
                    // would thus be found at once, which is why the test first asserts that the
                    // piece has something to show.
                    all = shown.a == 0 || (Pixel{shown.r, shown.g, shown.b, shown.a} == there);
                }
            }
            if (all) return std::pair{left, top};
        }
    }
    return std::nullopt;
}

// Goes from each scroll to its recipe and on to the piece that the recipe returns, then looks for
// that piece's icon in the scroll's own.
TEST(Content, EveryRecipeScrollShowsThePieceThatItTeaches) {
    // Its outline and two pixels of its own: enough to see the page on that side.
    constexpr int kPageAround = 3;
    constexpr int kSmallest = 40;  // per cent of its own size
    const test::TempDir dir;
    test::Game game(dir);
    const Tables& tables = game.game().tables();
    int scrolls = 0;
    for (const ItemRow& scroll : tables.itemsData) {
        if (scroll.type != ItemType::scroll) continue;
        ++scrolls;
        const ItemRow& piece = tables.itemsData.at(tables.craftData.at(scroll.craft).return_item);
        const bake::Canvas own = canvasOf(iconPixels(game.game(), piece.icon));
        const Bitmap icon = iconPixels(game.game(), scroll.icon);
        ASSERT_FALSE(own.coveredBox().empty()) << piece.id;
        // At its own size, or shrunk as the art shrinks it.
        std::optional<std::pair<int, int>> at;
        bake::Canvas shown;
        // Goes down from full size one per cent at a time and stops at the first match, so the
        // largest size that fits is the one kept in shown for the measuring below.
        for (int percent = 100; percent >= kSmallest && !at; --percent) {
            shown = percent == 100 ? own : bake::shrunk(own, percent / 100.0);
            // Shrinking can leave clear rows and columns at the edge. They are cut off here so
            // that the margins are measured from what is visible.
            shown = shown.reframed(shown.coveredBox());
            at = whereShown(icon, shown);
        }
        if (!at) {
            // Goes on to the next scroll, so one run lists all that fail.
            ADD_FAILURE() << scroll.id << " does not show " << piece.id;
            continue;
        }
        const auto [left, top] = *at;
        // What is left on the far sides: in an icon 40 wide, a piece 30 wide at left 5 leaves 5 on
        // the right.
        const int right = icon.width - left - shown.box().width,
                  bottom = icon.height - top - shown.box().height;
        EXPECT_GE(std::min({left, top, right, bottom}), kPageAround)
            << scroll.id << ": the page shows " << left << " left of the piece, " << top << " above, "
            << right << " right and " << bottom << " below";
        // And what shows there is the page, not a clear frame: beside the middle of each side.
        const int middleX = left + shown.box().width / 2, middleY = top + shown.box().height / 2;
        // Each point is the second pixel out from the piece. The last column is left + width - 1,
        // so + 1 on the far side is as far out as - 2 on the near one.
        for (const auto& [x, y] : {std::pair{left - 2, middleY},
                                   {left + shown.box().width + 1, middleY},
                                   {middleX, top - 2},
                                   {middleX, top + shown.box().height + 1}}) {
            // The bounds come first, because the margin check above doesn't stop the test and a
            // point may lie outside the icon, where it must not be read.
            EXPECT_TRUE(x >= 0 && y >= 0 && x < icon.width && y < icon.height && icon.at(x, y).a == 255)
                << scroll.id << ": no page at " << x << "," << y;
        }
    }
    // Without a single scroll the loop would check nothing and still pass.
    EXPECT_GT(scrolls, 0);
}

struct Showing {
    const char* locale;
    PixelSize screen;
    GalleryPart part;
};

// The index counts from 0 but is shown from 1: the first of four parts reads en_US_1536x2048_1of4.
void PrintTo(const Showing& showing, std::ostream* out) {
    *out << fmt::format("{}_{}x{}_{}of{}", showing.locale, showing.screen.width, showing.screen.height,
                        showing.part.index + 1, showing.part.count);
}

struct Gallery : TestWithParam<Showing> {};

TEST_P(Gallery, EveryScreenOpensAndFits) {
    const test::TempDir dir;
    AppOptions options = test::gameOptions(dir);
    options.platform.locale = Locale::parse(GetParam().locale);
    options.platform.screen = GetParam().screen;
    // Each case walks only its own part of the gallery; the four parts of a locale and screen
    // together make up the whole.
    EXPECT_THAT(gallery(options, std::nullopt, {}, GetParam().part).errors, IsEmpty());
}

// Each language on the two screens that differ most: the shortest and widest, and the tallest and narrowest.
// What fits a box on one may still run into a neighbour, or under a toast, on the other. The two sizes
// between them would double the time that this takes under the sanitizers; `playtest gallery` covers them.
// A whole gallery takes some 80 s of a core under the sanitizers, and several times that on a busy machine:
// each is dealt out into parts, which take a share of that time each and run side by side.
constexpr std::size_t kGalleryParts = 4;

// Three languages on two screens in four parts each, which makes 24 cases.
std::vector<Showing> mostDifferent() {
    std::vector<Showing> all;
    for (const char* locale : {"en_US", "zh_CN", "zh_TW"}) {
        for (const PixelSize screen : {PixelSize{1536, 2048}, {1170, 2532}}) {
            for (std::size_t part = 0; part < kGalleryParts; ++part)
                all.push_back({locale, screen, {part, kGalleryParts}});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(, Gallery, ValuesIn(mostDifferent()));

TEST(GalleryFlaws, AreAButtonOffTheScreenAndATextThatDoesNotFitOrIsNotFilled) {
    const test::TempDir dir;
    test::Game game(dir);
    // Each oddity brings its own flaw: 900 letters overflow the message and run into the title,
    // and the caption "{1}" is a placeholder that nothing has filled.
    game.app().mgr_msgbox.show(MgrMsgbox::kLayout,
                               {.msg = std::string(900, 'w'), .onOk = [] {}, .ok = "{1}"});
    game.wait(400ms);
    game.node("btnOk").x += 300;
    // Exactly these four and no more, so the check may not report one flaw twice or invent others.
    EXPECT_THAT(flawsOnScreen(game.platform().stage),
                UnorderedElementsAre(HasSubstr("lblMsg overflows"), HasSubstr("btnOk is off"),
                                     HasSubstr("shows \"{1}\""),
                                     HasSubstr("lblTitle and pop_msgbox.root.layerMain.lblMsg overlap")));
}

TEST(GalleryFlaws, AreTextsOverTextsAToastOverATextAndATextCutByAClip) {
    const test::TempDir dir;
    test::Game game(dir);
    game.app().mgr_msgbox.show(MgrMsgbox::kLayout, {.msg = "Sell it?", .onOk = [] {}, .onCancel = [] {}});
    game.wait(400ms);
    Stage& stage = game.platform().stage;
    // The untouched box has no flaw, so those found further down come from the changes made in
    // between.
    EXPECT_THAT(flawsOnScreen(stage), IsEmpty());

    game.node("btnCancel").x = game.node("btnOk").x + 3;
    game.app().mgr_game.toasts.showAtTop("tip.bag_full", {});
    game.wait(300ms);
    Node& toast = *stage.overlays().children().back();
    const Point onTheQuestion = game.node("lblMsg").contentBounds().centre();
    // Moved by the distance between the two centres, so that the toast lands on the question
    // wherever it first appeared.
    toast.y += onTheQuestion.y - toast.contentBounds().centre().y;
    Node& buttons = game.node("btnOk");
    // The clip starts 1000 above the button's y and is 1000 high, so its lower edge falls exactly
    // on that y.
    buttons.parent()->clip = {Rect{-1000, buttons.y - 1000, 2000, 1000}};  // through the captions' middle

    const auto flaws = flawsOnScreen(stage);
    EXPECT_THAT(flaws, Contains(AllOf(HasSubstr("btnOk.lblCaption"), HasSubstr("btnCancel.lblCaption"),
                                      HasSubstr("overlap"))));
    EXPECT_THAT(flaws, Contains(HasSubstr("a toast covers pop_msgbox.root.layerMain.lblMsg")));
    EXPECT_THAT(flaws, Contains(HasSubstr("btnOk.lblCaption is cut by its clip")));
}

TEST(GalleryFlaws, AreBlanksBetweenChineseWords) {
    const test::TempDir dir;
    test::Game game(dir);
    // Reads the flaws while the box is open, then closes it and waits, so that the next message is
    // judged alone.
    const auto flawsOf = [&](const std::string& message) {
        game.app().mgr_msgbox.show(MgrMsgbox::kLayout, {.msg = message, .onOk = [] {}});
        game.wait(400ms);
        auto flaws = flawsOnScreen(game.platform().stage);
        game.app().mgr_msgbox.closeTop();
        game.wait(400ms);
        return flaws;
    };
    // Blanks that belong: around a dot, beside figures or Latin letters, and a line break.
    for (const char* joined :
         {"装备 · 主手 · 双手长矛", "等级 5\n库存 3", "Lv 2 长矛 Spear", "需要1个空格。"})
        EXPECT_THAT(flawsOf(joined), IsEmpty()) << joined;
    // Blanks that part Chinese from Chinese. A no-break space counts like any other, and so does a
    // blank after a Chinese full stop.
    for (const char* parted : {"双手 长矛", "雙手\u00A0 長矛", "卖出。 获得", "背包 第1页"})
        EXPECT_THAT(flawsOf(parted), ElementsAre(HasSubstr("has a blank between Chinese words"))) << parted;
}

TEST(Driver, TapsOnlyWhatAFingerCouldReach) {
    const test::TempDir dir;
    test::Game game(dir);
    int answers = 0;
    game.app().mgr_msgbox.show(MgrMsgbox::kLayout, {.onOk = [&] { ++answers; }});
    game.wait(400ms);
    // The box was given no onCancel, so the button exists but isn't shown. That is told apart from
    // the next path, which leads to no node at all.
    EXPECT_EQ(game.obstacleTo("btnCancel"), "hidden");
    EXPECT_EQ(game.obstacleTo("btnCancel/btnOk"), "missing");

    const Handle alert = game.platform().alerts.show({"", "In the way", {"OK"}});
    // The alert lies over the box, so the tap is refused by an exception and doesn't reach the
    // button.
    EXPECT_THAT([&] { game.tap("btnOk"); }, ThrowsMessage<Refused>("btnOk is covered"));
    game.press("alertButton1");
    // Pressing the caption inside the button counts as pressing the button.
    game.press("layerMain/btnOk/lblCaption");
    // Exactly one answer: the refused tap gave none.
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace bw::playtest
