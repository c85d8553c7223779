/// A two-pole state-variable filter. It stays quiet and stable while its frequency slides.
#pragma once

#include "bake/sound/wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw::bake {

class Filter {
public:
    /// The three add up to the input.
    struct Bands {
        double low;
        double band;
        double high;
    };

    /// `q` is the sharpness: 0.707 is flat, and higher rings at `hertz`.
    Filter(double hertz, double q) : damping_(1 / q) { tune(hertz); }

    void tune(double hertz) { step_ = std::tan(std::numbers::pi * std::min(hertz / kSampleRate, 0.45)); }

    Bands pass(double input) {
        const double high = (input - (damping_ + step_) * band_ - low_) / (1 + step_ * (damping_ + step_));
        const double band = step_ * high + band_;
        const double low = step_ * band + low_;
        band_ = band + step_ * high;
        low_ = low + step_ * band;
        return {low, band * damping_, high};
    }

private:
    double damping_;
    double step_ = 0;
    double band_ = 0;
    double low_ = 0;
};

}  // namespace bw::bake
