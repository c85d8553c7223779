/// What a guest who plays by touches alone sees of the game, and the touches and waits by which it plays.
#pragma once

#include "playtest/driver.h"

#include <iosfwd>

namespace bw {
class ListView;
}

namespace bw::playtest {

/// A player's eyes and finger on a driven game. Every change that it makes to the game is a touch, and a
/// failure names the seed, the touch, what it was for and where it was made.
class Guest {
public:
    /// With `verbose`, every tap goes to `progress` with what it was for.
    Guest(Driver& driver, std::ostream& progress, std::uint64_t seed, bool verbose);

protected:
    /// Of a list, or the pages of a dialog, before it gives up looking.
    static constexpr int kTurns = 12;

    Driver& driver() const { return driver_; }
    std::ostream& progress() const { return progress_; }
    /// What the touches that follow are for, as a failure names it.
    void doing(std::string what) { doing_ = std::move(what); }
    int steps() const { return steps_; }

    // ---- what it sees

    const MgrGame& game() const { return driver_.game(); }
    const RecPlayer& hero() const { return game().playerRec; }
    const Tables& tables() const { return game().tables(); }
    Millis now() { return driver_.platform().loop.now(); }
    /// Of game time since the guest came.
    double minutes() { return std::chrono::duration<double>(now() - startMs_).count() / 60; }
    std::string scene() { return driver_.platform().scenes.currentName(); }
    std::vector<std::string> popups() { return driver_.app().mgr_popup.openNames(); }
    std::string topPopup();
    bool canTap(std::string_view path) { return driver_.obstacleTo(path).empty(); }
    bool tourRuns() const { return !hero().tour.isFinished(); }

    /// The tutorial's overlays, as a player sees them.
    struct Keeper {
        bool talks = false;
        std::optional<Rect> spotlight;
    };
    Keeper keeper();

    [[noreturn]] void fail(const std::string& why);

    // ---- what it does: touches, and waiting

    /// The game changes its save in a touch or a frame, and never while the guest only looks and thinks:
    /// whatever changed between two of these was written by the guest itself.
    void byHand(const std::function<void()>& act);

    void wait(Millis time);
    bool until(const std::function<bool()>& condition, Millis limit = Driver::kPatience);
    void drag(Point from, Point to);
    void tap(std::string_view path);
    /// A tap, and the time that whatever it opens needs to come and rest.
    void press(std::string_view path);
    void pressAt(Point at);
    /// A node that the list or the dialog gives no path to of its own, reached by a finger all the same.
    void pressNode(Node& node);
    /// For a button that comes after its dialog's animation.
    void pressWhenShown(std::string_view path);
    bool pressIfThere(std::string_view path);
    void rest();
    void close(const std::string& popup);
    /// Drags the list until the node shows through its window, and taps it.
    void reachInList(ListView& list, Node& target);

private:
    Driver& driver_;
    std::ostream& progress_;
    std::uint64_t seed_;
    bool verbose_;
    std::string doing_ = "starting";
    int steps_ = 0;
    Millis startMs_{};
    std::optional<SaveTable> lastSeen_;
};

}  // namespace bw::playtest
