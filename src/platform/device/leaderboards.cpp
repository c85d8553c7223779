/*
 * Keeps each player's best score per board in memory, mirrors the boards in a text file and shows
 * one as a table in an alert. Loading goes through `keep`, as `submit` does, so stored lines meet
 * the same rules as new scores. `submit` rewrites the file only when `keep` has changed something.
 */
#include "platform/device/leaderboards.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bw {
namespace {

/// Where the phone keeps them, outside the game's own folders.
constexpr std::string_view kFile = "/system/game_network/leaderboards.txt";
constexpr std::uintmax_t kLargestFile = std::uintmax_t{4} << 20;

/// The view's own words, as the phone's system gives them.
struct Words {
    const char *title, *rank, *player, *score, *you, *empty, *close;
};

constexpr Words kEnglish{"Leaderboard", "Rank", "Player", "Score", "You", "No scores yet.", "Close"};
constexpr Words kSimplified{"排行榜", "名次", "玩家", "成绩", "你", "还没有成绩。", "关闭"};
constexpr Words kTraditional{"排行榜", "名次", "玩家", "成績", "你", "還沒有成績。", "關閉"};

const Words& wordsOf(std::string_view language) {
    // "zh" and "zh-CN" go on to the simplified words.
    if (language == "zh-TW" || language == "zh-HK") return kTraditional;
    return language.starts_with("zh") ? kSimplified : kEnglish;
}

// Tabs and line breaks divide the file's fields and lines, so a name that held one could not be
// read back.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

Leaderboards::Leaderboards(const Files& files, Alerts& alerts, const Locale& locale)
    : file_(files.path(Dir::root, kFile)), alerts_(alerts), language_(locale.language) {
    load();
}

void Leaderboards::submit(const std::string& board, const std::string& player, double score) {
    if (keep(board, player, score)) save();
}

bool Leaderboards::keep(const std::string& board, const std::string& player, double score) {
    if (!isPlainName(board) || !isPlainName(player) || !std::isfinite(score)) return false;
    // A new player's score is kept whatever its value; an old one gives way only to a higher. An
    // equal score counts as no change and spares a write.
    const auto [kept, isNew] = boards_[board].try_emplace(player, score);
    if (!isNew && kept->second >= score) return false;
    kept->second = score;
    return true;
}

std::vector<Leaderboards::Entry> Leaderboards::entries(const std::string& board) const {
    std::vector<Entry> all;
    if (const auto found = boards_.find(board); found != boards_.end()) {
        for (const auto& [player, score] : found->second) all.push_back({player, score});
    }
    // Stable, so players with equal scores keep the order in which the board holds them.
    std::ranges::stable_sort(all, std::ranges::greater(), &Entry::score);
    return all;
}

void Leaderboards::show(const std::string& board, const std::string& player) {
    const Words& words = wordsOf(language_);
    Alert view{.title = words.title, .buttons = {words.close}};
    const std::vector<Entry> all = entries(board);
    if (all.empty()) view.message = words.empty;

    std::size_t rank = 1;  // equal scores share one
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry& entry = all[i];
        // Scores of 90, 80, 80 and 70 get the ranks 1, 2, 2 and 4.
        if (i > 0 && entry.score < all[i - 1].score) rank = i + 1;
        const bool own = entry.player == player;
        // The loop runs on past the last shown row, so that the player's own row appears with its
        // true rank however low it is.
        if (i >= kShownRows && !own) continue;
        if (view.table.empty()) view.table.push_back({words.rank, words.player, words.score});
        view.table.push_back(
            {std::to_string(rank), own ? words.you : entry.player, fmt::format("{:.15g}", entry.score)});
        // The heading is row 0, so a player in first place lights row 1.
        if (own) view.litRow = view.table.size() - 1;
    }
    shown_ = alerts_.show(std::move(view));
}

void Leaderboards::load() {
    // Some lines a board: a file far larger is none, and is never read whole, nor written over.
    const FileRead read = readFileWithin(file_, kLargestFile);
    if (read.tooLarge()) static_cast<void>(moveAside(file_));
    const std::string text = read.bytes.value_or("");
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        // The 1 is for the line break; `min` covers a last line that has none.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        // Without a tab `first` is npos and `first + 1` wraps to 0; the second search then finds
        // none either, and the line is skipped.
        const auto first = line.find('\t'), second = line.find('\t', first + 1);
        if (second == std::string_view::npos) continue;
        // A line that a crash cut short is left out.
        const std::string_view number = line.substr(second + 1);
        double score = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), score);
        // "12x" parses as 12 but stops before the end, so it is dropped.
        if (error == std::errc() && end == number.data() + number.size())
            keep(std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1)),
                 score);
    }
}

// Writes all boards anew. 17 digits bring a double back exactly, while the 15 in `show` turn
// 0.30000000000000004 into 0.3.
void Leaderboards::save() const {
    std::string text;
    for (const auto& [board, scores] : boards_) {
        for (const auto& [player, score] : scores)
            text += fmt::format("{}\t{}\t{:.17g}\n", board, player, score);
    }
    // A phone that cannot keep a score still shows it for as long as the game runs.
    static_cast<void>(writeFile(file_, text));
}

}  // namespace bw
