/// Makes a scene or a dialog known by name, so that its class can stay inside its own file.
#pragma once

#include "state/screen.h"

#include <stdexcept>

namespace bw {

/// A screen that takes parameters names their struct `Params` and is made from `(Context&, const Params&)`;
/// opened without any, it gets the struct's defaults. Any other is made from `(Context&)`.
template <class Screen>
void defineScreen(Context& ctx, const std::string& name) {
    const auto make = [&ctx, name](const std::any& given) {
        if constexpr (requires { typename Screen::Params; }) {
            using Params = typename Screen::Params;
            if (!given.has_value()) return std::make_unique<Screen>(ctx, Params{});
            if (const auto* params = std::any_cast<Params>(&given))
                return std::make_unique<Screen>(ctx, *params);
            throw std::invalid_argument(name + " was given another screen's parameters");
        } else {
            return std::make_unique<Screen>(ctx);
        }
    };
    if constexpr (std::derived_from<Screen, Scene>) {
        ctx.platform.scenes.define(name, make);
    } else {
        ctx.mgr_popup.define(name, make);
    }
}

}  // namespace bw
