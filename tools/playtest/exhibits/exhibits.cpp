/*
 * Collects the exhibits of every group and holds the builders that they are made with. A builder
 * only returns a name and a closure; nothing is opened until `arrange` is called with a driver.
 * Builders nest, each running the closure of its base, so waits add up along the chain.
 */
#include "playtest/exhibits/exhibits.h"

#include "playtest/screens.h"

#include <nlohmann/json.hpp>

namespace bw::playtest {
namespace {

/// For lists to fill and entrances to play.
constexpr Millis kComingToRest = 700ms;

}  // namespace

Exhibits exhibits() {
    Exhibits all;
    // A group that is not listed here gets no pictures. The order here is the order of the result.
    for (const auto group : {
             battleExhibits,
             bagExhibits,
             browserExhibits,
             hallExhibits,
             devtoolExhibits,
             frontExhibits,
             overlayExhibits,
             progressExhibits,
             resultExhibits,
             workshopExhibits,
             extraExhibits,
         }) {
        std::ranges::move(group(), std::back_inserter(all));
    }
    return all;
}

Exhibit sceneExhibit(const std::string& scene, const std::string& params) {
    return {scene, [=](Driver& driver) {
                enterScene(driver, scene, decodeJson(params));
                driver.wait(kComingToRest);
            }};
}

Exhibit popupExhibit(const std::string& popup, const std::string& over, const std::string& params) {
    return {popup, [=](Driver& driver) {
                // The scene's own rest is included, so the popup opens over a screen that has
                // already filled.
                if (!over.empty()) sceneExhibit(over).arrange(driver);
                openPopup(driver, popup, decodeJson(params));
                driver.wait(kComingToRest);
            }};
}

Exhibit variant(const Exhibit& base, const std::string& suffix, const std::function<void(Driver&)>& more) {
    // The base has rested before `more` runs, so its taps meet a finished screen.
    return {base.name + "-" + suffix, [=](Driver& driver) {
                base.arrange(driver);
                more(driver);
                driver.wait(kComingToRest);
            }};
}

Exhibit given(const std::string& suffix, const std::function<void(MgrGame&)>& change, const Exhibit& base) {
    // Unlike in variant(), the suffix brings its own dash: "pop_bag" and "-late" give
    // "pop_bag-late".
    return {base.name + suffix, [=](Driver& driver) {
                change(driver.game());
                base.arrange(driver);
            }};
}

}  // namespace bw::playtest
