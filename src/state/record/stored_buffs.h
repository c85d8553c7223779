/// Effects that outlive a battle and the app, because they are saved with the time at which they end.
/// The cool-downs of the endless mode and of the free gems are among them.
#pragma once

#include <string>
#include <vector>

namespace bw {

class Calendar;
class ValueStore;
struct Tables;

struct StoredBuff {
    std::string buff;
    double expired = 0;  ///< When it ends, on the device's clock.

    bool operator==(const StoredBuff&) const = default;
};

class StoredBuffs {
public:
    StoredBuffs(ValueStore& values, const Tables& tables, const Calendar& calendar)
        : values_(values), tables_(tables), calendar_(calendar) {}

    /// Those that still run and that the table knows. Every write drops the others.
    std::vector<StoredBuff> getStoredBuff() const;
    bool isStoredBuff(std::string_view buffId) const { return timeLeft(buffId) > 0; }

    /// In seconds; 0 for a buff that does not run.
    double timeLeft(std::string_view buffId) const;

    /// Gives a running buff another end, earlier or later. False when it does not run.
    bool resetStoredBuff(std::string_view buffId, double expired);

    /// The same, or else starts it.
    void addStoredBuff(std::string_view buffId, double expired);

    /// Lets it run from now for its row's duration.
    void start(std::string_view buffId);

    /// Only tidies up: what still runs outlives even a defeat.
    void clearStoredBuff() { write(getStoredBuff()); }

private:
    double now() const;
    void write(const std::vector<StoredBuff>& buffs);

    ValueStore& values_;
    const Tables& tables_;
    const Calendar& calendar_;
};

}  // namespace bw
