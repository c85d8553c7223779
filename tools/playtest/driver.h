/// A player made of code: the real game on the virtual clock, worked by real touches.
#pragma once

#include "app/app.h"

namespace bw::playtest {

/// What was asked could not be done. The game is as it was.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A **path** is a node's id, or ids joined by "/", each looked up below the one before.
class Driver {
public:
    static constexpr Millis kPress = 50ms;
    static constexpr Millis kPatience = 5s;

    /// `options` must have a virtual start.
    explicit Driver(AppOptions options);

    App& app() { return *app_; }
    Platform& platform() { return app_->platform; }
    MgrGame& game() { return app_->mgr_game; }

    enum class Ending { closed, killed };

    /// Ends the game, lets the calendar run on, and starts it again on the same data folder.
    void restart(Ending ending = Ending::closed, std::int64_t secondsAway = 0);

    void wait(Millis time) { platform().run(time); }

    /// Runs frames until the condition holds; false if it still does not after `limit`.
    bool until(const std::function<bool()>& condition, Millis limit = kPatience);

    /// Until it is there and its transition is over.
    void untilScene(const std::string& name, Millis limit = kPatience);
    void untilPopup(const std::string& name, Millis limit = kPatience);

    /// Until no scene or popup is coming or going.
    void settle();

    /// From the topmost layer that has it; of several there, the first that shows. Empty when there is none.
    Node* find(std::string_view path);
    Node& node(std::string_view path);

    /// Of the first label at or below the node.
    std::string text(std::string_view path);

    /// Why a finger could not reach the node; the empty text if it could.
    std::string obstacleTo(std::string_view path);
    std::string obstacleTo(Node& target);

    /// The buttons that a finger could press now, switched on, in drawing order.
    std::vector<TuiButton*> reachableButtons();

    /// A press and a release at the node's centre. Refused, with no touch, if there is an obstacle.
    void tap(std::string_view path, Millis hold = kPress);
    void tap(Point at, Millis hold = kPress);
    void drag(Point from, Point to);
    void key(Key key);

    void shot(const fs::path& file);

    // Since the start, or since whoever reads them last cleared them.
    std::vector<std::string> toasts;  ///< Their text keys.
    std::vector<std::string> sounds;  ///< Their file stems.

    /// Entries of the error log, plugin listeners that threw, and texts that the language lacked.
    std::vector<std::string> errors;

    /// Told the name of every scene and popup that is asked for, before anything of it is made.
    std::function<void(const std::string& screen)> requesting;

private:
    void start();

    AppOptions options_;
    std::optional<App> app_;
    Scope listening_;
};

/// Where a finger aims for the node, in content units. A button counts without its caption and badges.
Rect touchBounds(Node& node);

/// The first label at or below the node.
std::optional<std::string> textOf(Node& node);

/// Whether it, or a group around it, shows only through a window, as the rows of a list do.
bool isClipped(const Node& node);

}  // namespace bw::playtest
