/*
 * Keeps the running buffs as one list under the value "buff", each entry an id and its end in
 * seconds. Nothing is cached: each query reads the list afresh, and each change hands the whole
 * list to write, which replaces the value.
 */
#include "state/record/stored_buffs.h"

#include "state/record/saved_list.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

namespace bw {

void StoredBuffs::start(std::string_view buffId) {
    addStoredBuff(buffId, now() + tables_.buffData.at(buffId).duration / 1s);
}

double StoredBuffs::now() const {
    return static_cast<double>(calendar_.now());
}

std::vector<StoredBuff> StoredBuffs::getStoredBuff() const {
    std::vector<StoredBuff> running;
    for (const auto& fields : saved_list::read(values_.getString("buff"), "#")) {
        StoredBuff stored{fields.text(0), fields.number(1)};
        // An end equal to the present counts as over: at 100, an entry that ends at 100 is left
        // out and one that ends at 101 stays.
        if (stored.expired > now() && tables_.buffData.contains(stored.buff))
            running.push_back(std::move(stored));
    }
    return running;
}

void StoredBuffs::write(const std::vector<StoredBuff>& buffs) {
    values_.set("buff", saved_list::write(buffs, "#", [](const StoredBuff& stored) {
                    return std::vector<Value>{stored.buff, stored.expired};
                }));
}

double StoredBuffs::timeLeft(std::string_view buffId) const {
    for (const StoredBuff& stored : getStoredBuff()) {
        if (stored.buff == buffId) return stored.expired - now();
    }
    return 0;
}

bool StoredBuffs::resetStoredBuff(std::string_view buffId, double expired) {
    auto running = getStoredBuff();
    bool found = false;
    for (StoredBuff& stored : running) {
        if (stored.buff != buffId) continue;
        stored.expired = expired;
        found = true;
    }
    // Without a match nothing is saved, so ended entries stay in the value until a later write.
    if (found) write(running);
    return found;
}

void StoredBuffs::addStoredBuff(std::string_view buffId, double expired) {
    if (resetStoredBuff(buffId, expired)) return;
    auto running = getStoredBuff();
    running.push_back({std::string(buffId), expired});
    write(running);
}

}  // namespace bw
