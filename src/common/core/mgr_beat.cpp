/*
 * Turns a position into the percentage of players beaten. A table loaded by init gives the shares,
 * and positions between the first and last entries get a random value around their own entry.
 * Before init the table is empty and the result is 0.
 */
#include "common/core/mgr_beat.h"

#include "common/core/core.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace bw {

void MgrBeat::init() {
    const Json table = core_.mgr_res.requireObj("dat/percent.jsn");
    if (!table.is_array() || !std::all_of(table.begin(), table.end(), std::mem_fn(&Json::is_number))) {
        throw std::runtime_error("dat/percent.jsn: it must hold a list of numbers");
    }
    percent_ = table.get<std::vector<double>>();
}

double MgrBeat::share(int k, int total) {
    // Tested before the first entry, so with a total of 1 the last entry wins.
    if (k == total || k >= std::ssize(percent_)) return percent_.back();
    if (k == 1) return percent_.front();
    // The range runs between the midpoints to both neighbours: for 0.1, 0.2, 0.4 and k = 2 it is
    // 0.15 to 0.3, and a roll of 50 gives 0.225, shown as 22.5.
    const double low = (percent_[k - 1] + percent_[k - 2]) / 2;
    const double high = (percent_[k - 1] + percent_[k]) / 2;
    return low + (high - low) * core_.platform.random.between(1, 100) / 100;
}

double MgrBeat::getBeat(int position, int total) {
    const double beat = position <= 1 || percent_.empty() ? 0 : share(position - 1, total);
    const double remainder = std::fmod(beat, 0.01);
    core_.log.debug("beat-beat%0.01", beat - remainder, remainder, beat);
    constexpr double kSlack = 1e-6;  // 0.57 times 10000 is a hair below 5700
    return std::floor(beat * 10000 + kSlack) / 100;
}

}  // namespace bw
