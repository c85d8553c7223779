// A cloud copy is whatever bytes the server hands back. The game merges it into its save if it is a save of
// this game (the higher save counter wins, held to what play can make, and the copy's pending grant is
// taken in any case), applies the grant, held to the same bounds, and plays on: the hall, the bag and the
// hero sheet must open on whatever came, the purse, the level, the stage, the bag's stacks, the stored
// buffs and the save counter must stay within their bounds, and nothing may reach the error log but a copy
// that was refused or held.

#include "common/core/sptools.h"
#include "playtest/driver.h"
#include "playtest/screens.h"
#include "state/record/bag_page.h"
#include "state/save_bounds.h"
#include "town/front/remote_grants.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unistd.h>

namespace {

using namespace bw;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

AppOptions options() {
    const fs::path dir = fs::temp_directory_path() / ("cloud-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    AppOptions made{{.folders = Folders::under(dir / "data", BRASSWARDEN_RES),
                     .deviceId = "fuzz",
                     .seed = 1,
                     .virtualStart = 1768467600}};
    made.server = "none";
    return made;
}

/// Nor a counter beyond the one at which the next save would count no more.
void holdsCounter(const MgrSettings& store) {
    const double counter = store.getInt("sync_ver");
    if (!(counter >= 0 && counter <= static_cast<double>(MgrSettings::kHighestCounter) &&
          counter == std::floor(counter)))
        fail("The counter is beyond its range: " + store.getStr("sync_ver"));
}

/// What play can never make must not have come in with the copy.
void holdsBounds(const MgrGame& game) {
    const auto within = [&game](const char* name, double low, double high) {
        const auto saved = game.values.get(name);
        const auto number = saved ? saved->number() : std::nullopt;
        if (number && !(*number >= low && *number <= high)) fail(std::string("Taken as it came: ") + name);
    };
    const double levels = game.tables().dataModelData.size(), stages = game.tables().stageData.size();
    // Of one thing, as much as one stack, or the bag's sort would make a stack that the next start cuts.
    std::map<std::string, double> ofEach;
    for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) {
        for (const BagSlot& slot : parseBag(game.values.getString("bag" + std::to_string(page)))) {
            if ((ofEach[slot.itemId] += slot.count) > kMostInStack)
                fail("Taken as it came: " + numberText(ofEach[slot.itemId]) + " of " + slot.itemId);
        }
    }
    // One of each buff, or the hall would go through them all for each one.
    std::set<std::string> buffs;
    for (const std::string& entry : sptools::splitString(game.values.getString("buff"), "|")) {
        if (!entry.empty() && !buffs.insert(entry.substr(0, entry.find('#'))).second)
            fail("Taken as it came: a second " + entry);
    }
    within("coins", 0, kMostInPurse);
    within("gems", 0, kMostInPurse);
    within("level", 1, levels);
    within("stage", 1, stages);
    within("best_stage", 1, stages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static playtest::Driver driver(options());
    App& app = driver.app();
    app.mgr_settings.clear();
    const std::string_view copy(reinterpret_cast<const char*>(data), size);
    if (const auto error = writeFile(app.mgr_settings.tempFile(), copy))
        fail("Cannot write the copy: " + error.message());
    app.mgr_settings.loadFromTemp();
    holdsBounds(app.mgr_game);
    holdsCounter(app.mgr_settings);
    // The grants too, which may take from the purse more than it holds.
    applyRemoteGrants(app.mgr_game, app.mgr_settings);
    holdsBounds(app.mgr_game);

    playtest::enterScene(driver, "scn_hall", Json::object());
    driver.wait(std::chrono::milliseconds(600));
    for (const char* popup : {"pop_bag", "pop_properties"}) {
        playtest::openPopup(driver, popup, Json::object());
        driver.wait(std::chrono::milliseconds(400));
        if (Popup* open = app.mgr_popup.find(popup)) app.mgr_popup.hide(*open);
        driver.wait(std::chrono::milliseconds(400));
    }
    for (const char* purse : {"coins", "gems"}) {
        if (!std::isfinite(app.mgr_game.values.getInt(purse)))
            fail(std::string("The purse is broken: ") + purse);
    }
    std::erase_if(driver.errors, [](const std::string& error) {
        return error.starts_with("cannot read the cloud copy") ||
               error.starts_with("held to what play can make");
    });
    if (!driver.errors.empty()) fail("Logged: " + driver.errors.front());
    return 0;
}
