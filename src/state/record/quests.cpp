/*
 * Takes quests from the pool of offers to the accepted ones and on to the finished ones, each list
 * being saved as a text of its own. `pickQuestToPool` draws an offer, `accept` moves it on,
 * `incQuestAccepted` counts kills and `claim` trades the goods for the award. Positions refer to
 * the lists as read here, without quests that the table lacks, and shift when an earlier entry is
 * removed. `accept`, `abort` and `claim` look up the entry and test it before they open a batch
 * for their changes.
 */
#include "state/record/quests.h"

#include "platform/base/random.h"
#include "state/record/bag.h"
#include "state/record/level.h"
#include "state/record/purse.h"
#include "state/record/saved_list.h"
#include "state/tables/tables.h"

namespace bw {
namespace {

constexpr std::string_view kPool = "quest_pool";
constexpr std::string_view kLastOffer = "quest_pool_lasttime";
constexpr std::string_view kAccepted = "quest_accepted";
constexpr std::string_view kFinished = "quest_finished";

}  // namespace

int QuestProgress::percent() const {
    // Rounds down, so 7 of 9 shows 77 and 100 appears only when nothing is missing. A quest that
    // needs nothing is at 100.
    return need > 0 ? floorToInt(have * 100 / need) : 100;
}

std::vector<PooledQuest> Quests::getQuestPool() const {
    std::vector<PooledQuest> pool;
    for (const auto& fields : saved_list::read(values_.getString(kPool), "#")) {
        const int questId = floorToInt(fields.number(0));
        // An offer for an unknown quest is left out, and the next `writePool` removes it from the
        // save.
        if (tables_.questData.contains(questId)) pool.push_back({questId, fields.number(1)});
    }
    return pool;
}

void Quests::writePool(const std::vector<PooledQuest>& pool) {
    values_.set(kPool, saved_list::write(pool, "#", [](const PooledQuest& offer) {
                    return std::vector<Value>{offer.questId, offer.datetime};
                }));
}

bool Quests::isQuestInPool(int questId) const {
    return std::ranges::count(getQuestPool(), questId, &PooledQuest::questId) > 0;
}

bool Quests::isEligible(const QuestRow& quest) const {
    const int level = level_.getLevel();
    // A quest that can be repeated may come back once finished, but not while it is on offer or
    // accepted. One with no `quest_condition` passes that test, as `isQuestFinished` takes a
    // missing id for finished.
    return level >= quest.level_min && level <= quest.level_max && values_.checkCondition(quest.condition) &&
           !isQuestInAccepted(quest.id) && !isQuestInPool(quest.id) &&
           isQuestFinished(quest.quest_condition) && (quest.can_repeat || !isQuestFinished(quest.id));
}

std::vector<const QuestRow*> Quests::getQuestListForPool() const {
    std::vector<const QuestRow*> eligible;
    for (const QuestRow& quest : tables_.questData) {
        if (isEligible(quest)) eligible.push_back(&quest);
    }
    return eligible;
}

void Quests::pickQuestToPool() {
    const auto eligible = getQuestListForPool();
    // Every eligible quest has the same chance. The draw starts at 1, hence the step down to an
    // index, and an empty list is never drawn from. `addQuestToPool` may still refuse the pick,
    // which is then forgotten.
    if (!eligible.empty())
        addQuestToPool(eligible[random_.between(1, static_cast<int>(eligible.size())) - 1]->id);
}

bool Quests::hasRoomForAnother() const {
    return getQuestAccepted().size() < cst::QUEST_ACCEPTED_MAX_COUNT;
}

bool Quests::addQuestToPool(int questId) {
    const auto now = static_cast<double>(calendar_.now());
    auto pool = getQuestPool();
    // The wait runs from the latest offer, even if that has left the pool since. If the clock is
    // set back behind it, the difference is negative and also counts as too soon.
    const bool tooSoon = now - values_.getInt(kLastOffer) < cst::NEWQUEST_PERIOD;
    // No offer is made while the accepted list is full, since it could not be taken up.
    if (!hasRoomForAnother() || tooSoon || pool.size() >= cst::QUEST_POOL_MAX_COUNT) return false;

    const auto together = values_.batch();
    pool.push_back({questId, now});
    writePool(pool);
    values_.set(kLastOffer, now);
    return true;
}

void Quests::removeQuestFromPool(int position) {
    if (auto pool = getQuestPool(); saved_list::eraseAt(pool, position)) writePool(pool);
}

std::vector<AcceptedQuest> Quests::getQuestAccepted() const {
    std::vector<AcceptedQuest> accepted;
    for (const auto& fields : saved_list::read(values_.getString(kAccepted), "#")) {
        const QuestRow* quest = tables_.questData.find(floorToInt(fields.number(0)));
        if (!quest) continue;
        std::vector<double> kills;
        // The second field holds one counter for each monster, joined by "&" as `writeAccepted`
        // does it; a text that is not a number counts as 0.
        for (const std::string& counter : sptools::splitString(fields.text(1), "&")) {
            kills.push_back(toNumber(counter).value_or(0));
        }
        // Fills up with zeros when the quest now lists more monsters than were saved.
        // `incQuestAccepted` and `progressOf` rely on a counter for each of them.
        kills.resize(std::max(kills.size(), quest->monsters.size()));
        accepted.push_back({quest->id, std::move(kills)});
    }
    return accepted;
}

void Quests::writeAccepted(const std::vector<AcceptedQuest>& accepted) {
    values_.set(kAccepted, saved_list::write(accepted, "#", [](const AcceptedQuest& quest) {
                    const std::vector<Value> kills(quest.monsters.begin(), quest.monsters.end());
                    return std::vector<Value>{quest.questId, tinyutils::list2Str(kills, "&")};
                }));
}

bool Quests::isQuestInAccepted(int questId) const {
    return std::ranges::count(getQuestAccepted(), questId, &AcceptedQuest::questId) > 0;
}

bool Quests::addQuestToAccepted(int questId) {
    if (!hasRoomForAnother()) return false;
    auto accepted = getQuestAccepted();
    accepted.push_back({questId, std::vector<double>(tables_.questData.at(questId).monsters.size())});
    writeAccepted(accepted);
    return true;
}

void Quests::removeQuestFromAccepted(int position) {
    if (auto accepted = getQuestAccepted(); saved_list::eraseAt(accepted, position)) writeAccepted(accepted);
}

void Quests::incQuestAccepted(std::string_view monsterId) {
    auto accepted = getQuestAccepted();
    for (auto& [questId, kills] : accepted) {
        const QuestRow& quest = tables_.questData.at(questId);
        if (quest.style != QuestStyle::monsters) continue;
        for (std::size_t i = 0; i < quest.monsters.size(); ++i) {
            // Counts on past what is needed, as `progressOf` does the capping. A monster that is
            // wanted by several quests counts for each.
            if (quest.monsters[i].itemId == monsterId) ++kills[i];
        }
    }
    writeAccepted(accepted);
}

QuestProgress Quests::progressOf(const AcceptedQuest& accepted) const {
    const QuestRow& quest = tables_.questData.at(accepted.questId);
    const bool hunts = quest.style == QuestStyle::monsters;
    const ItemList& goals = hunts ? quest.monsters : quest.items;

    QuestProgress progress;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const double need = goals[i].count.value_or(0);
        // Kills come from the saved counters, but items are counted in the bag at this moment, so
        // such progress can fall again.
        const double have = hunts ? accepted.monsters.at(i) : bag_.getItemCountFromBag(goals[i].itemId);
        progress.need += need;
        // Each goal is capped by itself, so a surplus cannot make up for another: 8 and 2 kills
        // where 5 and 5 are needed give 7 of 10.
        progress.have += std::min(need, std::max(0.0, have));
    }
    progress.finished = hunts ? progress.have >= progress.need : bag_.holds(goals);
    return progress;
}

std::vector<std::string> Quests::getQuestFinished() const {
    return sptools::splitString(values_.getString(kFinished), "|");
}

void Quests::addQuestToFinished(int questId) {
    values_.set(kFinished, saved_list::withNumber(values_.getString(kFinished), questId));
}

bool Quests::isQuestFinished(std::optional<int> questId) const {
    return !questId || saved_list::holdsNumber(values_.getString(kFinished), *questId);
}

QuestResult Quests::accept(int poolPosition) {
    auto pool = getQuestPool();
    const PooledQuest* offer = saved_list::at(pool, poolPosition);
    if (!offer) return QuestResult::refused;
    const QuestRow& quest = tables_.questData.at(offer->questId);
    // Room is tested before anything changes, so the exchange below needs no check of its own.
    if (!bag_.canAddListToList(quest.given_items)) return QuestResult::bagFull;

    const auto together = values_.batch();
    // This is the first change and can still refuse; the given items and the offer are touched
    // only after it has succeeded.
    if (!addQuestToAccepted(quest.id)) return QuestResult::tooMany;
    bag_.exchange({}, quest.given_items);
    removeQuestFromPool(poolPosition);
    return QuestResult::done;
}

QuestResult Quests::abort(int position) {
    auto accepted = getQuestAccepted();
    const AcceptedQuest* taken = saved_list::at(accepted, position);
    if (!taken) return QuestResult::refused;
    const QuestRow& quest = tables_.questData.at(taken->questId);
    if (!quest.can_abort) return QuestResult::refused;

    const auto together = values_.batch();
    // Each item is taken in an exchange of its own, so that one the bag lacks does not hold back
    // the others.
    for (const ItemListEntry& given : quest.given_items)
        bag_.exchange({given}, {});  // what is used up stays so
    removeQuestFromAccepted(position);
    return QuestResult::done;
}

QuestResult Quests::claim(int position, const std::function<void()>& onLevelUp) {
    auto accepted = getQuestAccepted();
    const AcceptedQuest* taken = saved_list::at(accepted, position);
    if (!taken || !progressOf(*taken).finished) return QuestResult::refused;
    const QuestRow& quest = tables_.questData.at(taken->questId);

    // A hunt is finished without its items, and hands in those that are there.
    ItemList handedIn;
    // Builds up the list item by item and drops one again if the bag cannot cover it together with
    // those before it.
    for (const ItemListEntry& item : quest.items) {
        handedIn.push_back(item);
        if (!bag_.holds(handedIn)) handedIn.pop_back();
    }

    const auto together = values_.batch();
    // Comes before the rewards because it can fail for want of room; until then neither the purse
    // nor the lists have changed.
    if (!bag_.exchange(handedIn, quest.award_items)) return QuestResult::bagFull;
    purse_.addCoins(quest.award_coins);
    purse_.addGems(quest.award_gems);
    removeQuestFromAccepted(position);
    addQuestToFinished(quest.id);
    // Comes last, so that `onLevelUp` finds the quest paid out, removed and marked as finished.
    // The batch opened above is still open when it runs.
    level_.addExp(quest.award_exp, onLevelUp);
    return QuestResult::done;
}

}  // namespace bw
