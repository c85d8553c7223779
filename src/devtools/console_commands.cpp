/*
 * Turns one typed line into replies on a Terminal and, for some commands, into changes of the
 * game's state. runCommand lowers and splits the line into a Call, tries the fixed replies and
 * then the command table, and the chosen function reads its arguments through word and answers
 * through say. The cheats hang together through the "cheatmode" setting, which cheatOn and
 * cheatOff change and cheat demands.
 */
#include "devtools/console_commands.h"

#include "common/core/sptools.h"
#include "platform/base/utf8.h"

#include <fmt/core.h>

#include <cmath>

namespace bw {
namespace {

constexpr const char* kBadParams = "Params are not correct.";
constexpr std::string_view kPasswordCommand = "cheaton";

/// One command being run.
struct Call {
    Context& ctx;
    Terminal& terminal;
    sptools::Texts words;

    RecPlayer& player() const { return ctx.mgr_game.playerRec; }
    // Word 0 is the command itself, and its arguments start at 1. A missing argument reads as an
    // empty string, so the commands need no check of the count first.
    std::string word(std::size_t index) const { return index < words.size() ? words[index] : ""; }

    void say(std::initializer_list<std::string> lines) const {
        for (const std::string& line : lines) terminal.print(line);
    }

    /// A credential is never shown.
    std::string whetherSet(std::string_view key) const {
        return ctx.cfg.text(key).empty() ? "not set" : "set";
    }
};

// Tried before kCommands, so a word put in both tables would be answered from here and its
// function would not run.
constexpr std::pair<std::string_view, const char*> kFixedReplies[] = {
    {"hello", "Hello friend."},
    {"dir", "There is no file for DIR."},
    {"ls", "There is no file for ls."},
    {"fuck", "#!%f!@$%@#!*@#*)!~$."},
    {"connect", "The server is sleeping..."},
    {"reset", ":) Just kidding. Your data is protected. I cannot delete them."},
};

void help(const Call& call) {
    call.say({"Help Information", "clear --Clear the console data and screen.",
              "info --Get informations of your device.", "lang --Get language informations of your device.",
              "rate --Rate the game.", "reset --Reset the game. All items and golds will be cleared.",
              "roll [max] --Roll a dice.", "time --Get current time.", "ver --Display version of game."});
}

void videoAdConfig(const Call& call) {
    call.say({"Yomob AppID: " + call.whetherSet("YomobAppID")});
    for (const char* key :
         {"Yomob_Scene_reborn", "Yomob_Scene_coin", "Yomob_Scene_sweep", "Yomob_Scene_rebuild"}) {
        call.say({fmt::format("Yomob {}: {}", key, call.whetherSet(key))});
    }
}

void analyticsConfig(const Call& call) {
    call.say({"UMeng_AppKey: " + call.whetherSet("UMeng_AppKey"),
              fmt::format("UMeng_Channel: {}", cst::UMENG_CHANNEL)});
}

void debug(const Call& call) {
    if (call.word(1) != "on" && call.word(1) != "off") return;
    call.ctx.DEBUG_SWITCH = call.word(1) == "on";
    call.say({"debug " + call.word(1)});
}

void dig(const Call& call) {
    // The word that called it chooses the currency: "digahole" pays coins, and any other word
    // bound to this function pays gems.
    const char* currency = call.word(0) == "digahole" ? "coins" : "gems";
    // Lives to the end of the function, so it spans both the note of the command in the settings
    // and the payment.
    const auto together = call.ctx.mgr_settings.batch();
    call.ctx.mgr_settings.set("command." + call.word(0), true);
    call.ctx.mgr_game.values.add(currency, 1000);
    call.say({fmt::format("You digged 1000 {}.", currency)});
}

void takeRedPill(const Call& call) {
    call.say({"You see the gears behind the world."});
    Level& level = call.player().level;
    // Adds just what the level still lacks: with 30 of 100 points it adds 70. The callback that
    // opens the level-up popup goes along with it; the exp cheat passes none.
    level.addExp(level.getMaxExp() - level.getExp(),
                 [&] { call.ctx.mgr_popup.showModal("pop_levelup", Effect::fromTop, 300ms); });
}

void rate(const Call& call) {
    call.say({"Go rate, go go."});
    call.ctx.platform.system.openUrl(call.ctx.cfg.appstoreRateURL);
}

void info(const Call& call) {
    Platform& platform = call.ctx.platform;
    const Device& device = platform.device;
    const RendererReport renderer = platform.renderer ? platform.renderer() : RendererReport{};
    const std::size_t bytes =
        renderer.textureBytes.value_or(platform.textures.bytesHeld() + platform.fonts.atlas.bytesHeld());
    // Cut, not rounded, to two decimals: 1600000 bytes are about 1.5259 MB, times 100 and floored
    // 152, so 1.52 is shown.
    const double textureMb = std::floor(static_cast<double>(bytes) / 1048576 * 100) / 100;
    call.say({"deviceID:" + device.deviceId, "environment:" + device.environment,
              "iosIdentifierForVendor:" + (sptools::isRealiOS(device) ? device.deviceId : "nil"),
              "model:" + device.model, "name:" + device.name, "platformName:" + device.platformName,
              "platformVersion:" + device.platformVersion,
              "maxTextureSize:" + (renderer.largestTextureSide ? std::to_string(*renderer.largestTextureSide)
                                                               : std::string("no limit, drawn in memory")),
              "targetAppStore:" + call.ctx.cfg.targetappstore,
              "textureMemoryUsed:" + numberText(textureMb) + "MB", "version:" + device.runtimeVersion});
}

void language(const Call& call) {
    const Locale& locale = call.ctx.platform.device.locale;
    // The language alone, up to the first underscore or hyphen: "en-US" gives "en". Without
    // either, the whole code is kept. With the country "US" the ID below reads "en_US", and with
    // no country just "en".
    const std::string plain = locale.language.substr(0, locale.language.find_first_of("_-"));
    call.say({locale.country, "Locale ID: " + plain + (locale.country.empty() ? "" : "_" + locale.country),
              plain, "UI language code: " + locale.language});
}

void clearBuffs(const Call& call) {
    call.ctx.mgr_game.values.set("buff", "");
    call.say({"All buff cleared."});
}

void roll(const Call& call) {
    // Without an argument the bound is 100. Text that is no number becomes 0 and fails the test
    // below, as does a fraction: 2.5 differs from its floor, 2. A 6 passes and is drawn from
    // between(1, 6).
    const double bound = call.words.size() > 1 ? toNumber(call.word(1)).value_or(0) : 100;
    if (bound < 1 || bound != floorToInt(bound)) return call.say({kBadParams});
    call.say({fmt::format("You rolled {}", call.ctx.platform.random.between(1, floorToInt(bound)))});
}

void cheatOn(const Call& call) {
    const std::string& password = call.ctx.cfg.consolePassword;
    // A missing argument would equal an empty password, so with none configured the command has to
    // refuse outright. The word compared comes from the lowered line split at spaces, so the
    // configured password must be in lower case and hold no space.
    if (password.empty() || call.word(1) != password) return call.say({"Password is invalid."});
    call.ctx.mgr_settings.set("cheatmode", true);
    call.say({"Cheat mode is turned on."});
}

void cheatOff(const Call& call) {
    call.ctx.mgr_settings.set("cheatmode", std::nullopt);
    call.say({"Cheat mode is turned off."});
}

/// The things that can be conjured, by their cheat words. False for another word, or when there is no room.
bool conjure(const Call& call, const std::string& what, int count) {
    constexpr std::pair<std::string_view, std::string_view> kItems[] = {
        {"iron", "card_metal_1"}, {"axe", "sword_1"}, {"slipper", "boots_1"}, {"posion", "potion_hp_1"}};
    Bag& bag = call.player().bag;
    for (const auto& [word, item] : kItems) {
        if (word == what) return call.ctx.mgr_game.items.isItemExists(item) && bag.addItemToBag(item, count);
    }
    if (what != "bag") return false;
    for (int page = 1; page <= cst::BAG_PAGECOUNT && count > 0; ++page) {
        // A page that is open already costs nothing: with pages 1 and 2 open and a count of 2,
        // pages 3 and 4 are unlocked if there are that many.
        if (bag.getListUnlocked(Bag::listName(page))) continue;
        bag.setListUnlocked(Bag::listName(page), true);
        --count;
    }
    return true;
}

void cheat(const Call& call) {
    if (!call.ctx.mgr_settings.getBool("cheatmode")) return call.say({"Cheat mode is not available."});
    const std::string what = call.word(1);
    const auto amount = toNumber(call.word(2));
    // Checked before the word is looked at, so every cheat needs a number, even "god", where a
    // positive one turns it on and zero or less turns it off.
    if (!amount) return call.say({kBadParams});
    const auto got = [&] { return fmt::format("You got {} {}s.", numberText(*amount), what); };

    if (what == "god") {
        call.ctx.mgr_settings.set("god", *amount > 0 ? std::optional<Value>(true) : std::nullopt);
        call.say({*amount > 0 ? "You are god now." : "You are mortal now."});
    } else if (what == "exp") {
        call.player().level.addExp(*amount);
        call.say({got()});
    } else if (what == "gold") {
        call.player().purse.addCoins(*amount);
        // Tried last, as conjure acts as well as tests. An amount below 1 stops short of it, a
        // fraction is floored, and an unknown word or a full bag ends in the same reply as a bad
        // amount.
        call.say({got(), "You are evil."});
    } else if (*amount >= 1 && conjure(call, what, floorToInt(*amount))) {
        call.say({got(), "You are evil."});
    } else {
        call.say({kBadParams});
    }
}

constexpr std::pair<std::string_view, void (*)(const Call&)> kCommands[] = {
    {"help", help},
    {"cfg-yomob", videoAdConfig},
    {"cfg-umeng", analyticsConfig},
    {"debug", debug},
    {"digahole", dig},
    {"digdeephole", dig},
    {"takeredpill", takeRedPill},
    {"rate", rate},
    {"clear", [](const Call& call) { call.terminal.clearScreen(); }},
    {"info", info},
    {"time", [](const Call& call) { call.say({call.ctx.platform.calendar.dateText()}); }},
    {"cs", clearBuffs},
    {"addebug", [](const Call& call) { call.ctx.mgr_plugin.showHeyzapDebugView(); }},
    {"adshow", [](const Call& call) { call.ctx.mgr_plugin.heyzapShowInterstitial(); }},
    {"adshowvideo", [](const Call& call) { call.ctx.mgr_plugin.heyzapShowVideo(); }},
    {"adshowreward", [](const Call& call) { call.ctx.mgr_plugin.heyzapShowIncentivized(); }},
    {"lang", language},
    {"roll", roll},
    {"ver", [](const Call& call) { call.say({"Version " + call.ctx.cfg.version}); }},
    {kPasswordCommand, cheatOn},
    {"cheatoff", cheatOff},
    {"cheat", cheat},
};

}  // namespace

void runCommand(Context& ctx, Terminal& terminal, const std::string& command) {
    if (command.empty()) return terminal.print("Nothing was changed.");
    const Call call{ctx, terminal, sptools::splitString(utf8::lowerCase(command), " ")};
    for (const auto& [word, reply] : kFixedReplies) {
        if (word == call.word(0)) return terminal.print(reply);
    }
    for (const auto& [word, run] : kCommands) {
        if (word == call.word(0)) return run(call);
    }
    terminal.print(
        fmt::format("\"{}\" is not recognized as internal or external command.", withoutSecrets(command)));
}

// The word is searched for anywhere in the line, not just at its start, so a mistyped "xCheatOn
// abc" is cut to "xCheatOn" as well. The search uses a lowered copy and the cut the original,
// whose case survives.
std::string withoutSecrets(const std::string& command) {
    const auto at = utf8::lowerCase(command).find(kPasswordCommand);
    return at == std::string::npos ? command : command.substr(0, at + kPasswordCommand.size());
}

}  // namespace bw
