/*
 * Fills a `Cfg` in three stages. The device decides the store, each entry of the file then gives
 * its text for that store to `cfgex`, and at last the named fields are copied out of that map
 * through two tables of member pointers. A field that is in neither table, such as `guest`, keeps
 * its default whatever the file says.
 */
#include "common/core/cfg.h"

#include "common/core/enc.h"
#include "common/core/json.h"
#include "common/core/sptools.h"
#include "platform/device/files.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

constexpr std::string_view kFile = "res/dat/cfgex.jsn";

// Pairs a field with its own name as text, so renaming a field also changes the key it is read
// from.
#define KEY(name)                                                                                            \
    std::pair {                                                                                              \
#name, &Cfg::name                                                                                    \
    }

constexpr std::array kSwitches{
    KEY(debug),           KEY(debugprint),         KEY(debuglog),   KEY(errorprint),          KEY(errorlog),
    KEY(debugfps),        KEY(debugdisabledaudio), KEY(debuglabel), KEY(settings_compressed), KEY(enableAds),
    KEY(enabledInstagram)};

constexpr std::array kTexts{KEY(appName),
                            KEY(packageId),
                            KEY(productid),
                            KEY(ver),
                            KEY(version),
                            KEY(server),
                            KEY(testServer),
                            KEY(gamecenter_leadboard),
                            KEY(consolePassword),
                            KEY(Chartboost_AppId),
                            KEY(Chartboost_Signature),
                            KEY(Admob_AppId),
                            KEY(Heyzap_PublisherID),
                            KEY(UMeng_AppKey),
                            KEY(UMeng_Channel),
                            KEY(YomobAppID),
                            KEY(YomobVideoID),
                            KEY(showHeyzapDebugView),
                            KEY(Yomob_Scene_reborn),
                            KEY(Yomob_Scene_coin),
                            KEY(Yomob_Scene_sweep),
                            KEY(Yomob_Scene_rebuild),
                            KEY(appstoreRateURL),
                            KEY(googleplaystoreLink),
                            KEY(supportemail),
                            KEY(websiteurl),
                            KEY(fbAppID),
                            KEY(shareImageUrl)};

#undef KEY

// The result is also the member looked up in each entry. The simulator is asked about first, so it
// gets "default" whatever system it reports.
std::string storeOf(const Device& device) {
    if (sptools::isSimulator(device)) return "default";
    if (sptools::isiOS(device)) return "apple";
    return sptools::isAndroid(device) ? "google" : "default";
}

void readEntries(const Json& entries, Cfg& cfg) {
    if (!entries.is_object()) throw std::runtime_error("it must hold one JSON object");
    for (const auto& [key, entry] : entries.items()) {
        const auto type = memberValue(entry, "type");
        // Checked before the store's value, so an entry without a type fails the whole load even
        // where this store has no use for it.
        if (!type) throw std::runtime_error(fmt::format("{}: no type", key));

        const auto own = memberValue(entry, cfg.targetappstore);
        if (!own) continue;
        // "default" stands in only for a value that is present but empty. For "google", an entry
        // with "default": "x" and "google": "" gives "x", while one with no "google" member was
        // skipped above and reads as empty text.
        std::string value = own->text().empty() ? memberText(entry, "default") : own->text();
        if (sptools::lowerCase(type->text()) == "bool") {
            // Brings the accepted spellings to one form for the comparison in `load`; text that is
            // no truth value becomes false.
            value = sptools::boolToString(sptools::stringToBool(value).value_or(false));
        }
        cfg.cfgex[key] = std::move(value);
    }
}

}  // namespace

Cfg Cfg::load(const Files& files, const Device& device) {
    const fs::path file = files.path(Dir::resource, kFile);
    Cfg cfg;
    // Must be set before the entries are read, since they are looked up by it.
    cfg.targetappstore = storeOf(device);
    try {
        const auto bytes = readFile(file);
        if (!bytes) throw std::runtime_error("the file is missing");
        // Takes the file scrambled or plain, going by its first bytes.
        readEntries(decodeJson(enc::fromFileForm(*bytes)), cfg);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
    // Only the exact text "true" switches a field on, so a missing key means off, and so does an
    // entry of another type that holds, say, "True".
    for (const auto& [key, field] : kSwitches) cfg.*field = cfg.text(key) == "true";
    for (const auto& [key, field] : kTexts) cfg.*field = cfg.text(key);
    return cfg;
}

std::string Cfg::text(std::string_view key) const {
    const auto found = cfgex.find(key);
    return found == cfgex.end() ? "" : found->second;
}

}  // namespace bw
