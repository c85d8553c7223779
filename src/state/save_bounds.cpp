#include "state/save_bounds.h"

#include "state/cst.h"
#include "state/tables/tables.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace bw {
namespace {

constexpr std::string_view kEmptySlot = ":0";

class Holder {
public:
    Holder(SaveTable& save, const Tables& tables) : save_(save), tables_(tables) {}

    void number(std::string_view name, double low, double high) {
        Value* saved = find(name);
        const auto number = saved ? saved->number() : std::nullopt;
        if (!number || high < low) return;
        const double within = std::isnan(*number) ? low : std::clamp(*number, low, high);
        if (within != *number) hold(name, *saved, within);
    }

    /// "sword:1|herb:-3|:0|": an entry that names something holds at least one of it, or the bag would drop
    /// it for good at its next sort. Of one thing, all the pages together hold no more than a stack: the
    /// sort joins its stacks into one, which the next start would cut down.
    void bag(std::string_view name) {
        Value* saved = find(name);
        const std::string* text = saved ? saved->as<std::string>() : nullptr;
        if (!text) return;
        std::string within;
        for (std::size_t start = 0; start <= text->size();) {
            const std::size_t end = std::min(text->find('|', start), text->size());
            std::string entry = text->substr(start, end - start);
            std::size_t colon = entry.find(':');
            if (colon == std::string::npos && !entry.empty()) {
                colon = entry.size();
                entry += ":1";
            }
            if (colon != std::string::npos && colon > 0) {
                const std::size_t countEnd = std::min(entry.find(':', colon + 1), entry.size());
                const auto count = toNumber(std::string_view(entry).substr(colon + 1, countEnd - colon - 1));
                double& left = left_.try_emplace(entry.substr(0, colon), kMostInStack).first->second;
                const double held = std::min(!count || !(*count >= 1) ? 1 : *count, left);
                left -= held;
                if (!(held >= 1)) {
                    entry = kEmptySlot;
                } else if (!count || held != *count) {
                    entry.replace(colon + 1, countEnd - colon - 1, numberText(held));
                }
            }
            within += entry;
            if (end < text->size()) within += '|';
            start = end + 1;
        }
        if (within != *text) hold(name, *saved, within);
    }

    /// "buff_3#1768467600|buff_1#1768470000": one entry for each buff, as play keeps them, the first of
    /// each. The hall and the battle go through them all for each one, and many of one would hold them up.
    void onceEach(std::string_view name, std::string_view separator) {
        Value* saved = find(name);
        const std::string* text = saved ? saved->as<std::string>() : nullptr;
        if (!text) return;
        std::string within;
        std::set<std::string, std::less<>> seen;
        for (std::size_t start = 0; start <= text->size();) {
            const std::size_t end = std::min(text->find('|', start), text->size());
            const std::string_view entry = std::string_view(*text).substr(start, end - start);
            if (entry.empty() || seen.insert(std::string(entry.substr(0, entry.find(separator)))).second) {
                if (start > 0) within += '|';
                within += entry;
            }
            start = end + 1;
        }
        if (within != *text) hold(name, *saved, within);
    }

    std::vector<std::string> held;

private:
    Value* find(std::string_view name) {
        const BasePropertyRow* property = tables_.basePropertiesData.find(name);
        const auto saved = property ? save_.find(property->key) : save_.end();
        return saved == save_.end() ? nullptr : &saved->second;
    }

    void hold(std::string_view name, Value& saved, Value within) {
        held.push_back(fmt::format("{}: {} is now {}", tables_.basePropertiesData.find(name)->key,
                                   saved.text(), within.text()));
        saved = std::move(within);
    }

    SaveTable& save_;
    const Tables& tables_;
    std::map<std::string, double, std::less<>> left_;  ///< Of each thing, what the pages may still hold.
};

}  // namespace

std::vector<std::string> holdSaveToBounds(SaveTable& save, const Tables& tables) {
    Holder holder(save, tables);
    const double levels = tables.dataModelData.size();
    const double stages = tables.stageData.size();
    holder.number("coins", 0, kMostInPurse);
    holder.number("gems", 0, kMostInPurse);
    holder.number("level", 1, levels);
    holder.number("stage", 1, stages);
    holder.number("best_stage", 1, stages);
    for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) holder.bag(fmt::format("bag{}", page));
    holder.onceEach("buff", "#");
    return std::move(holder.held);
}

}  // namespace bw
