/// Quests on their way from the pool of offers, through the accepted list, to the finished one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class Bag;
class Calendar;
class Level;
class Purse;
class Random;
class ValueStore;
struct QuestRow;
struct Tables;

struct PooledQuest {
    int questId = 0;
    double datetime = 0;  ///< Of the offer, on the device's clock.
};

struct AcceptedQuest {
    int questId = 0;
    std::vector<double>
        monsters;  ///< Kills, for each entry of the quest's `monsters`. They count on past the need.
};

struct QuestProgress {
    double have = 0;  ///< No entry counts above its need.
    double need = 0;
    bool finished = true;  ///< Each entry is met.

    int percent() const;
};

enum class QuestResult {
    done,
    refused,  ///< There is no such quest, or it is not finished, or may not be given up.
    tooMany,
    bagFull,
};

/// Positions count from 1. The lists leave out quests that the table lacks.
class Quests {
public:
    Quests(ValueStore& values, const Tables& tables, const Calendar& calendar, Random& random, Purse& purse,
           Level& level, Bag& bag)
        : values_(values), tables_(tables), calendar_(calendar), random_(random), purse_(purse),
          level_(level), bag_(bag) {}

    std::vector<PooledQuest> getQuestPool() const;
    bool isQuestInPool(int questId) const;

    /// Those that could be offered now.
    std::vector<const QuestRow*> getQuestListForPool() const;

    /// Offers one of them, if the pool takes it.
    void pickQuestToPool();

    /// False while too many are accepted or on offer, or the last offer is too fresh.
    bool addQuestToPool(int questId);
    void removeQuestFromPool(int position);

    std::vector<AcceptedQuest> getQuestAccepted() const;
    bool isQuestInAccepted(int questId) const;
    bool addQuestToAccepted(int questId);  ///< False when too many are.
    void removeQuestFromAccepted(int position);

    /// Counts a kill.
    void incQuestAccepted(std::string_view monsterId);
    QuestProgress progressOf(const AcceptedQuest& accepted) const;

    /// As they are saved: texts, the first of them empty, and one for each claim.
    std::vector<std::string> getQuestFinished() const;
    void addQuestToFinished(int questId);

    /// True also for no quest, as when there is none to be finished first.
    bool isQuestFinished(std::optional<int> questId) const;

    // The player's three moves, with all that changes hands. Each is one batch, and changes nothing
    // unless it is `done`.
    QuestResult accept(int poolPosition);
    QuestResult abort(int position);
    QuestResult claim(int position, const std::function<void()>& onLevelUp = {});

private:
    bool isEligible(const QuestRow& quest) const;
    bool hasRoomForAnother() const;
    void writePool(const std::vector<PooledQuest>& pool);
    void writeAccepted(const std::vector<AcceptedQuest>& accepted);

    ValueStore& values_;
    const Tables& tables_;
    const Calendar& calendar_;
    Random& random_;
    Purse& purse_;
    Level& level_;
    Bag& bag_;
};

}  // namespace bw
