#include "playtest/screen_params.h"

#include "common/ui/pop_input.h"
#include "state/params/bag_params.h"
#include "state/params/quest_params.h"
#include "state/params/shop_params.h"
#include "state/params/skill_params.h"
#include "state/params/stage_finished_params.h"
#include "town/workshop/workshop.h"

#include <nlohmann/json.hpp>

namespace bw::playtest {
namespace {

template <class T>
std::optional<T> maybe(const Json& json, const char* name) {
    return json.contains(name) ? std::optional<T>(json.at(name).get<T>()) : std::nullopt;
}

std::any input(Driver&, const Json& json) {
    return InputPopup::Params{json.value("title", ""), json.value("msg", "")};
}

std::any itemDetail(Driver&, const Json& json) {
    const std::string position = json.value("position", "craft");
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

std::any quest(Driver&, const Json& json) {
    return QuestParams{json.value("questId", 1), maybe<int>(json, "poolId"), maybe<int>(json, "acceptedId"),
                       json.value("isFinished", false)};
}

std::any shop(Driver&, const Json& json) {
    ShopParams params;
    for (int page = 1; bool& manages : params.managesTab)
        manages = json.value("p" + std::to_string(page++) + "a", false);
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

std::any craftType(Driver&, const Json& json) {
    return CraftTypeParams{
        fromName<CraftType>(json.value("craftType", std::string("swd"))).value_or(CraftType::swd)};
}

std::any craftTask(Driver&, const Json& json) {
    return CraftTaskParams{json.value("taskId", 1)};
}

constexpr std::pair<std::string_view, std::any (*)(Driver&, const Json&)> kReaders[] = {
    {InputPopup::kName, input},
    {"pop_accept_quest", quest},
    {"pop_bag_item", itemDetail},
    {"pop_craft", craftType},
    {"pop_craft_finish", craftTask},
    {"pop_craft_levelup", craftType},
    {"pop_shop", shop},
    {"pop_skill_detail", skillDetail},
    {"pop_speedup_crafting", craftTask},
    {"pop_unlock_skillpage", unlockSkillPage},
    {"pop_upgrade_craft", craftType},
    {"scn_stage_finished", stageFinished},
};

}  // namespace

std::any screenParams(Driver& driver, const std::string& screen, const Json& params) {
    for (const auto& [name, read] : kReaders) {
        if (name == screen) return read(driver, params);
    }
    return {};
}

}  // namespace bw::playtest
