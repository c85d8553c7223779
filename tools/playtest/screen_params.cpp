/*
 * Builds the typed parameters that a screen expects from loosely given JSON, so that a screen can
 * be opened by name from outside the game. screenParams() looks the name up in kReaders and calls
 * the reader found there, which fills gaps with defaults and returns its struct in a std::any. The
 * type inside has to be exactly the one the screen asks for, since any_cast does not convert.
 * Readers that need the running game, for its texts or the current battle, take it from the
 * driver.
 */
#include "playtest/screen_params.h"

#include "battle/screens/battle_scene.h"
#include "battle/screens/screens.h"
#include "common/ui/pop_input.h"
#include "common/ui/pop_slide.h"
#include "playtest/driver.h"
#include "state/params/bag_params.h"
#include "state/params/battle_params.h"
#include "state/params/get_item_params.h"
#include "state/params/quest_params.h"
#include "state/params/shop_params.h"
#include "state/params/skill_params.h"
#include "state/params/stage_finished_params.h"
#include "town/extras/hero_detail_params.h"
#include "town/sources/port_params.h"
#include "town/workshop/workshop.h"

#include <nlohmann/json.hpp>

namespace bw::playtest {
namespace {

template <class T>
std::optional<T> maybe(const Json& json, const char* name) {
    // Keeps a missing name apart from a given value, where a default would hide the difference. A
    // value of the wrong type, null included, throws.
    return json.contains(name) ? std::optional<T>(json.at(name).get<T>()) : std::nullopt;
}

// Without a "stageId" or "reward" those stay empty, and are not replaced by a default.
std::any battle(Driver&, const Json& json) {
    return BattleParams{.stageId = maybe<int>(json, "stageId"),
                        .endless = json.value("endless", false),
                        .reward = maybe<std::string>(json, "reward"),
                        .craftLevel = json.value("craftLevel", 0),
                        .noFinish = json.value("noFinish", false),
                        .reborn = json.value("reborn", false)};
}

/// Over the battle that is being fought, if there is one.
std::any defeat(Driver& driver, const Json&) {
    // The cast gives null when the current scene is not a battle, and the popup then gets
    // parameters without a world.
    auto* battle = dynamic_cast<BattleScene*>(driver.platform().scenes.current());
    return battle ? DefeatParams{battle->world()} : DefeatParams{};
}

/// Of a text given to a screen, the language's own when it is a key.
std::string localised(Driver& driver, const std::string& given) {
    // A text that is no key passes unchanged, so callers can give either a key or plain words.
    const MgrLang& lang = driver.app().mgr_lang;
    return lang.stringExists(given) ? lang.getString(given) : given;
}

std::any input(Driver& driver, const Json& json) {
    return InputPopup::Params{localised(driver, json.value("title", "")),
                              localised(driver, json.value("msg", ""))};
}

/// Without pages, a walk through the hall.
std::any slides(Driver& driver, const Json& json) {
    // Titles and page texts both go through this, so the keys of the built-in tour are looked up
    // like given ones.
    const auto text = [&](const std::string& given) { return localised(driver, given); };
    SlidePopup::Params params{.title = text(json.value("title", "slides.title")),
                              .page = json.value("page", 1)};
    const Json tour = Json::array({{{"image", "images/ui/talk_keeper.png"}, {"text", "slides.keeper"}},
                                   {{"image", "images/hall/arch_teal.png"}, {"text", "slides.portal"}},
                                   {{"image", "images/ui/victory_chest_open.png"}, {"text", "slides.chest"}},
                                   {{"image", "images/hall/dock_craft.png"}, {"text", "slides.rest"}}});
    // The tour stands in only when "pages" is missing; an empty array gives a popup without pages.
    for (const Json& page : json.value("pages", tour))
        params.pages.push_back({page.value("image", ""), text(page.value("text", ""))});
    return params;
}

std::any itemDetail(Driver&, const Json& json) {
    // Any word other than "bag" and "equiped", in that spelling, means craft.
    const std::string position = json.value("position", "craft");
    // The default decides the type that value() returns. Because it is 1.0 and not 1, a count of
    // 2.5 stays 2.5 and is not cut to 2.
    return ItemDetailParams{.itemId = json.value("itemId", ""),
                            .count = json.value("count", 1.0),
                            .position = position == "bag"       ? ItemPosition::bag
                                        : position == "equiped" ? ItemPosition::equiped
                                                                : ItemPosition::craft,
                            .bagPage = maybe<int>(json, "bagPage"),
                            .bagId = maybe<int>(json, "bagId")};
}

std::any stageFinished(Driver&, const Json& json) {
    return StageFinishedParams{.monsterId = json.value("monsterId", ""),
                               .stageId = maybe<int>(json, "stageId"),
                               .reward = maybe<std::string>(json, "reward"),
                               .craftLevel = json.value("craftLevel", 0),
                               .issweep = json.value("issweep", false)};
}

std::any getItem(Driver&, const Json& json) {
    return GetItemParams{.itemId = json.value("itemId", "card_metal_1"),
                         .stageId = json.value("stageId", 1),
                         .craftLevel = json.value("craftLevel", 1)};
}

// Carries the parameters of the scene behind it, read by the same lookup. {"nextScene":
// "scn_game", "params": {"stageId": 3}} yields a port to scn_game that holds BattleParams for
// stage 3. A port may lead to another port; the nesting ends with the given JSON, as the default
// next scene is not a port.
std::any port(Driver& driver, const Json& json) {
    const std::string next = json.value("nextScene", "scn_stage_finished");
    return PortParams{next, screenParams(driver, next, json.value("params", Json::object()))};
}

std::any quest(Driver&, const Json& json) {
    // Filled by position, so the order here must follow the fields of QuestParams.
    return QuestParams{json.value("questId", 1), maybe<int>(json, "poolId"), maybe<int>(json, "acceptedId"),
                       json.value("isFinished", false)};
}

std::any shop(Driver&, const Json& json) {
    ShopParams params;
    // Reads one flag for each element of managesTab, under the names p1a, p2a and so on; a missing
    // one is false.
    for (int page = 1; bool& manages : params.managesTab)
        manages = json.value("p" + std::to_string(page++) + "a", false);
    // Here the defaults are those of ShopParams itself, so a change there carries over.
    params.currentPage = json.value("currentPage", params.currentPage);
    params.tuiName = json.value("tuiName", params.tuiName);
    return params;
}

std::any skillDetail(Driver&, const Json& json) {
    return SkillDetailParams{json.value("skillId", "")};
}

std::any unlockSkillPage(Driver&, const Json& json) {
    return UnlockSkillPageParams{json.value("pageIdx", 2)};
}

std::any unlockBagPage(Driver&, const Json& json) {
    return UnlockBagPageParams{json.value("currentPage", 2)};
}

// Serves three popups. A missing or unknown name falls back to swd and raises no error.
std::any craftType(Driver&, const Json& json) {
    return CraftTypeParams{
        fromName<CraftType>(json.value("craftType", std::string("swd"))).value_or(CraftType::swd)};
}

// Serves both the finished craft and the popup that hurries one.
std::any craftTask(Driver&, const Json& json) {
    return CraftTaskParams{json.value("taskId", 1)};
}

std::any heroDetail(Driver&, const Json& json) {
    return HeroDetailParams{json.value("career", 1)};
}

// Order does not matter as long as each name occurs once, since the first match wins. A screen
// that takes parameters needs a row here to receive them.
constexpr std::pair<std::string_view, std::any (*)(Driver&, const Json&)> kReaders[] = {
    {InputPopup::kName, input},
    {SlidePopup::kName, slides},
    {"pop_accept_quest", quest},
    {"pop_bag_item", itemDetail},
    {"pop_craft", craftType},
    {"pop_craft_finish", craftTask},
    {"pop_craft_levelup", craftType},
    {"pop_defeat", defeat},
    {"pop_get_item", getItem},
    {"pop_herodetail", heroDetail},
    {"pop_shop", shop},
    {"pop_skill_detail", skillDetail},
    {"pop_speedup_crafting", craftTask},
    {"pop_unlock_morebag", unlockBagPage},
    {"pop_unlock_skillpage", unlockSkillPage},
    {"pop_upgrade_craft", craftType},
    {"scn_game", battle},
    {"scn_port", port},
    {"scn_stage_finished", stageFinished},
};

}  // namespace

std::any screenParams(Driver& driver, const std::string& screen, const Json& params) {
    for (const auto& [name, read] : kReaders) {
        if (name == screen) return read(driver, params);
    }
    // An unlisted name, misspelt or simply without parameters, gives an empty std::any, and the
    // JSON passed with it is ignored.
    return {};
}

}  // namespace bw::playtest
