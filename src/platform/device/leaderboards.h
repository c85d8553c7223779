/// Stands in for the leaderboards of a phone's game network. It keeps each player's best score on each
/// board, on the phone's own storage rather than the game's, and shows a board as the phone's own view
/// would: over the game, in the device's language, until it is closed.
#pragma once

#include "platform/device/alerts.h"
#include "platform/device/device.h"
#include "platform/device/files.h"

#include <map>

namespace bw {

class Leaderboards {
public:
    /// The most rows that a board shows, besides the player's own.
    static constexpr std::size_t kShownRows = 10;

    Leaderboards(const Files& files, Alerts& alerts, const Locale& locale);

    struct Entry {
        std::string player;
        double score = 0;

        bool operator==(const Entry&) const = default;
    };

    /// Keeps the better of this and the player's earlier score. Names that hold a tab or a line break, and
    /// a score that is no number, are refused.
    void submit(const std::string& board, const std::string& player, double score);

    /// Best first; equal scores by the players' names.
    std::vector<Entry> entries(const std::string& board) const;

    /// The player's own row is lit, and called "you".
    void show(const std::string& board, const std::string& player);

private:
    /// Whether it changed anything.
    bool keep(const std::string& board, const std::string& player, double score);
    void load();
    void save() const;

    fs::path file_;
    Alerts& alerts_;
    std::string language_;
    std::map<std::string, std::map<std::string, double>> boards_;
    Handle shown_;
};

}  // namespace bw
