#include "state/record/progress.h"

#include "platform/base/random.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

#include <algorithm>

namespace bw {
namespace {

/// The tutorial sends the player after it, so it has to be on the first stage.
constexpr std::string_view kFirstMaterial = "card_metal_1";

}  // namespace

int Progress::getStage() const {
    return values_.getWhole("stage", 1, tables_.stageData.size());
}

int Progress::getBestStage() const {
    return values_.getWhole("best_stage", 1, tables_.stageData.size());
}

void Progress::setStage(int stage) {
    const auto together = values_.batch();
    values_.set("stage", stage);
    scored.emit(getBestStage());
    setStageKilled(0);
}

int Progress::getStageKilled() const {
    return values_.getWhole("stage_killed", 0);
}

void Progress::setStageKilled(int kills) {
    values_.set("stage_killed", kills);
}

std::optional<int> Progress::getLowestStageByItem(std::string_view itemId) const {
    if (itemId == kFirstMaterial) return 1;

    // A stage stands here once for each entry, which weighs the draw.
    std::vector<int> candidates;
    for (const StageRow& stage : tables_.stageData) {
        for (const ItemList* drops : {&stage.dropitems, &tables_.monsterData.at(stage.boss).items}) {
            for (const ItemListEntry& drop : *drops) {
                if (drop.itemId == itemId) candidates.push_back(stage.id);
            }
        }
    }
    if (candidates.empty()) return std::nullopt;

    // A generator of its own: seeding the game's would make every later roll repeat.
    const int sid = tables_.itemsData.at(splitItemId(itemId).baseId).sid;
    Random draw(std::int64_t{values_.getWhole("random_seed")} + sid);
    return candidates[draw.between(1, static_cast<int>(candidates.size())) - 1];
}

std::optional<int> Progress::getStageByMonsterId(std::string_view monsterId) const {
    for (const StageRow& stage : tables_.stageData) {
        if (stage.boss == monsterId || std::ranges::count(stage.enemies, monsterId) > 0) return stage.id;
    }
    return std::nullopt;
}

}  // namespace bw
