/// Tells what share of all players someone at a position has beaten, from a table and a little chance.
#pragma once

#include <vector>

namespace bw {

struct Core;

class MgrBeat {
public:
    explicit MgrBeat(Core& core) : core_(core) {}

    /// Throws `std::runtime_error`, naming the file, when the table is missing or is no list of numbers.
    void init();

    /// In per cent, to two decimals. Position `total` + 1, and any beyond the table, gives its last entry.
    double getBeat(int position, int total);

private:
    double share(int k, int total);

    Core& core_;
    std::vector<double> percent_;
};

}  // namespace bw
