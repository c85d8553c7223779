/// The build configuration, "res/dat/cfgex.jsn": what differs between builds and stores.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bw {

class Files;
struct Device;

struct Cfg {
    /// Throws `std::runtime_error`, naming the file, when it is missing or broken.
    static Cfg load(const Files& files, const Device& device);

    std::string targetappstore = "default";  ///< Or "apple", or "google".

    /// Every key of the file with its value for this store, also those that have no field below.
    std::map<std::string, std::string, std::less<>> cfgex;

    /// The empty text for a key without a value.
    std::string text(std::string_view key) const;

    bool debug = false;  ///< Debug entries at all; saves stay plain.
    bool debugprint = false;
    bool debuglog = false;
    bool errorprint = false;
    bool errorlog = false;
    bool debugfps = false;             ///< Shows the frame-rate and memory meter.
    bool debugdisabledaudio = false;   ///< Silences every play.
    bool debuglabel = false;           ///< Text fields draw their bounds.
    bool settings_compressed = false;  ///< Saves are scrambled.
    bool enableAds = false;            ///< Banners may show.
    bool enabledInstagram = false;

    std::string appName;
    std::string packageId;
    std::string productid;   ///< A number: which game the maker's server is asked about.
    std::string ver;         ///< A number: compared with the newest that the server knows.
    std::string version;     ///< As the player sees it.
    std::string server;      ///< The maker's server, scheme and host; empty for the built-in one.
    std::string testServer;  ///< Where the test-build probe goes; empty for no probe.
    std::string gamecenter_leadboard;
    std::string consolePassword;  ///< Empty: no word turns the console's cheat mode on.

    // For the ad and analytics services.
    std::string Chartboost_AppId, Chartboost_Signature, Admob_AppId, Heyzap_PublisherID;
    std::string UMeng_AppKey, UMeng_Channel;
    std::string YomobAppID, YomobVideoID, showHeyzapDebugView;
    std::string Yomob_Scene_reborn, Yomob_Scene_coin, Yomob_Scene_sweep, Yomob_Scene_rebuild;

    // For links and sharing.
    std::string appstoreRateURL, googleplaystoreLink, supportemail, websiteurl, fbAppID, shareImageUrl;

    /// The one field that changes in a run: the player chose to play without logging in.
    bool guest = false;

    bool scramblesSaves() const { return settings_compressed && !debug; }
};

}  // namespace bw
