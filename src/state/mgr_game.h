/// The game's state in one place: the tables, the saved values, the player record, and the small services
/// that every screen uses.
#pragma once

#include "state/ad_placements.h"
#include "state/daily_clocks.h"
#include "state/item_icons.h"
#include "state/items.h"
#include "state/record/rec_player.h"
#include "state/tables/tables.h"
#include "state/toasts.h"

namespace bw {

struct Services;

struct ConsoleLine {
    std::string text;
    bool isImage = false;  ///< The text is then a resource's name, or a web address, which shows nothing.
};

class MgrGame {
    Services& services_;
    Tables tables_;  // before the members that refer to it

public:
    explicit MgrGame(Services& services);
    MgrGame(const MgrGame&) = delete;
    MgrGame& operator=(const MgrGame&) = delete;

    /// Loads all data, and only then touches the save. Throws, naming the file, for what is missing or
    /// broken.
    void init();

    /// Starts on tables that were made by hand, and loads no art.
    void init(Tables tables);

    /// The particle types, the shared sprite data and the icons.
    void loadArt();

    const Tables& tables() const { return tables_; }

    ValueStore values;
    Items items;
    ItemIcons icons;
    DailyClocks daily;
    Toasts toasts;

    SpriteDataPtr playerSpriteData;  ///< The paper doll.
    SpriteDataPtr dustSpriteData;
    SpriteDataPtr sceneSpriteData;  ///< The curtain of a battle.
    SpriteDataPtr weatherSpriteData;
    SpriteDataPtr commonSpriteData;
    SpriteDataPtr bulletSpriteData;

    RecPlayer playerRec;

    /// The screens use the first on every device; of the second only `other` counts, as the default on iOS.
    const AdPlacements TOVRA_GP, IOS, TOVRA_TT;

    std::int64_t monsterId = 0;  ///< The next monster's serial number.

    /// The developer console's output and commands, oldest first. They last for the run.
    std::vector<ConsoleLine> consoleHistory;
    std::vector<std::string> cmdHistoryList;
    void log(ConsoleLine entry) { consoleHistory.push_back(std::move(entry)); }

    /// A toast at the top, with its sound.
    void showtip(std::string_view textKey, const TextParams& params = {});

    /// The silent toast in the middle, for refusals in battle.
    void showtip2(std::string_view textKey, const TextParams& params = {}) {
        toasts.showCentred(textKey, params);
    }

    /// Plays a row of the audio table, if there is one of that name. An effect gives its channel.
    std::optional<int> audio(std::string_view name);

    TimeStamp getTimeStamp() const;  ///< The device's clock.
    Millis getTimer() const;
    Millis getGameTime() const { return getTimer() - beginTime_; }

    /// Sends the save to the cloud, unless the player is a guest. A grant that waits in the cloud's copy is
    /// fetched first, so that it is not overwritten. `onDone` gets the server's answer.
    void upload(std::function<void(const std::string& response)> onDone = {});

    /// Asks the maker's test server, if the build names one, whether to announce a test build.
    void tarnwhistleTest();

private:
    void keepPendingGrant();

    Millis beginTime_{};
    Scope scope_;
};

}  // namespace bw
