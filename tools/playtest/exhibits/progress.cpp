/*
 * Lists the exhibits for the daily, quest, skill, shop and sweep dialogs. The gallery runs an
 * exhibit's arrange function on a game already played to its middle, so the helpers here change
 * that save rather than build one. The base exhibits are made first, then listed as they are or
 * combined with a change to the game or further taps. withAll() stays on one dialog and reopens it
 * for a whole table of ids, gathering flaws as it goes.
 */
#include "playtest/exhibits/exhibits.h"
#include "playtest/gallery.h"
#include "playtest/screens.h"

#include <nlohmann/json.hpp>

namespace bw::playtest {
namespace {

// Adds quests 2 and 4 to whatever the save has accepted already, then counts fifty times the first
// monster of one quest, so that progress shows as well.
void takeThreeQuests(MgrGame& game) {
    Quests& quests = game.playerRec.quests;
    for (const int id : {2, 4}) quests.addQuestToAccepted(id);
    for (int kill = 0; kill < 50; ++kill)
        quests.incQuestAccepted(game.tables().questData.at(1).monsters.at(0).itemId);
}

/// Every quest's and every skill's text has to fit, not only that of the one in the picture.
Exhibit withAll(const Exhibit& last, const char* field, const std::function<Json(const Tables&)>& values) {
    // Captures by copy, since the exhibit outlives this call. Of `field` only the pointer is
    // copied, so it has to be a string literal or something that lives as long.
    return {last.name + "-all", [=](Driver& driver) {
                for (const Json& value : values(driver.game().tables())) {
                    // Closes the dialog of the round before, so that the flaws found next belong
                    // to this value.
                    driver.app().mgr_popup.unloadScene(last.name);
                    openPopup(driver, last.name, {{field, value}});
                    // The gallery looks for flaws once, after arrange returns, and would see the
                    // last value alone. Whatever is pushed to driver.errors joins its report.
                    for (std::string& flaw : flawsOnScreen(driver.platform().stage))
                        driver.errors.push_back(std::move(flaw));
                }
            }};
}

template <auto Table>
Json idsOf(const Tables& tables) {
    // Starts as null and becomes an array at the first push_back. An empty table leaves it null,
    // over which a loop runs zero times.
    Json ids;
    for (const auto& row : tables.*Table) ids.push_back(row.id);
    return ids;
}

}  // namespace

Exhibits progressExhibits() {
    const Exhibit daily = popupExhibit("pop_daily", "scn_hall");
    const Exhibit quests = popupExhibit("pop_quest", "scn_hall");
    const Exhibit offer = popupExhibit("pop_accept_quest", "scn_hall", R"({"questId":3,"poolId":1})");
    const Exhibit skills = popupExhibit("pop_skill", "scn_hall");
    const Exhibit detail = popupExhibit("pop_skill_detail", "scn_hall", R"({"skillId":"skill_4"})");
    const Exhibit gems = popupExhibit("pop_shop", "scn_hall", R"({"p1a":true,"p2a":true})");
    const Exhibit cards = popupExhibit(
        "pop_shop", "scn_hall", R"({"p3a":true,"p4a":true,"currentPage":3,"tuiName":"pop_propshop.tui"})");
    // The refresh runs before the record is written, so the record is the later change of the two.
    const auto sellOutMetal = [](MgrGame& game) {
        game.daily.shopRefresh();
        game.values.set("shop_record", "card_metal_1:99|");
    };
    const Exhibit source =
        popupExhibit("pop_get_item", "scn_hall", R"({"itemId":"card_leather_1","stageId":3})");
    const auto sweptFiveTimes = [](MgrGame& game) {
        for (int sweep = 0; sweep < cst::FREE_SWEEP_TIMES; ++sweep) game.daily.incFreeSweepTimes();
    };
    // The gallery matches whole names against the game's screens and also names the picture files
    // by them. A screen counts as shown only if an entry bears its plain name, and two entries of
    // one name would write the same file.
    return {
        source,
        given("-paid", sweptFiveTimes, source),
        // The pass-through shows nothing of its own: this is where a sweep leads.
        {"scn_port",
         [source](Driver& driver) {
             source.arrange(driver);
             driver.tap("btnSweepFree");
             driver.wait(1500ms);
         }},
        given(
            "", [](MgrGame& game) { game.values.set("bonus_day", 3); }, daily),
        popupExhibit("pop_endless", "scn_hall"),
        given("", takeThreeQuests, quests),
        given(
            "-empty", [](MgrGame& game) { game.values.set("quest_accepted", ""); }, quests),
        offer,
        withAll(offer, "questId", idsOf<&Tables::questData>),
        skills,
        given(
            "-novice", [](MgrGame& game) { game.playerRec.level.setLevel(1); }, skills),
        detail,
        withAll(detail, "skillId", idsOf<&Tables::skillData>),
        popupExhibit("pop_unlock_skillpage", "scn_hall"),
        gems,
        given(
            "-cooling", [](MgrGame& game) { game.playerRec.buffs.start(cst::FREEGEM_COOLING_BUFF); }, gems),
        variant(gems, "coins", [](Driver& driver) { driver.tap("btnPage2"); }),
        given("-cards", sellOutMetal, cards),
        variant(cards, "potions", [](Driver& driver) { driver.tap("btnPage4"); }),
    };
}

}  // namespace bw::playtest
