/// A random generator that gives the same numbers for a seed on every machine, which the standard
/// library's distributions do not promise.
#pragma once

#include <cstdint>

namespace bw {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// A whole number, both ends included. `low` when the range is empty.
    int between(int low, int high);

    /// From `low` up to but not including `high`.
    double real(double low = 0, double high = 1);

private:
    std::uint64_t next();

    std::uint64_t state_;
};

}  // namespace bw
