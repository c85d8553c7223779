/*
 * Plays the game through the driver by touches and waits, and turns what goes wrong into a failure
 * that tells where the guest stood. Touches and waits pass through byHand(), which compares the
 * save with the one left by the touch before. The press functions add a rest() after the tap, so
 * the next step begins on a still screen.
 */
#include "playtest/guest.h"

#include "common/ui/list_view.h"
#include "common/ui/pop_talking.h"
#include "common/ui/ui_focusedframe.h"

#include <fmt/core.h>

#include <ostream>

namespace bw::playtest {
namespace {

constexpr Millis kTownPause = 350ms;  ///< After a tap in town, for what it opens to come and settle.

}  // namespace

// now() asks the driver, so driver_ has to be declared before startMs_ in the class.
Guest::Guest(Driver& driver, std::ostream& progress, std::uint64_t seed, bool verbose)
    : driver_(driver), progress_(progress), seed_(seed), verbose_(verbose), startMs_(now()) {}

std::string Guest::topPopup() {
    const auto open = popups();
    return open.empty() ? "" : open.back();
}

// Hidden overlays are skipped. If several focus frames are shown, the last one's hole counts.
Guest::Keeper Guest::keeper() {
    Keeper seen;
    for (const auto& overlay : driver_.platform().stage.overlays().children()) {
        if (!overlay->isShown()) continue;
        if (dynamic_cast<TalkingDialog*>(overlay.get())) seen.talks = true;
        if (const auto* frame = dynamic_cast<const FocusedFrame*>(overlay.get()))
            seen.spotlight = frame->hole();
    }
    return seen;
}

void Guest::fail(const std::string& why) {
    // The step is named only while the tour runs. A message reads like "seed 7, step 12 (starting,
    // on scn_hall under pop_quest, the keeper's step 3): why".
    const std::string lesson =
        tourRuns() ? fmt::format(", the keeper's step {}", game().values.getInt("tour_step")) : "";
    throw Refused(fmt::format("seed {}, step {} ({}, on {}{}{}): {}", seed_, steps_, doing_, scene(),
                              topPopup().empty() ? "" : " under " + topPopup(), lesson, why));
}

void Guest::byHand(const std::function<void()>& act) {
    // The first call has nothing to compare with and passes.
    if (lastSeen_ && *lastSeen_ != driver_.app().mgr_settings.all())
        fail("the guest changed the save by itself");
    act();
    // Skipped if act() throws, which would leave the older save for the next comparison.
    lastSeen_ = driver_.app().mgr_settings.all();
}

void Guest::wait(Millis time) {
    byHand([&] { driver_.wait(time); });
}

bool Guest::until(const std::function<bool()>& condition, Millis limit) {
    bool met = false;
    byHand([&] { met = driver_.until(condition, limit); });
    return met;
}

void Guest::drag(Point from, Point to) {
    byHand([&] { driver_.drag(from, to); });
}

void Guest::tap(std::string_view path) {
    ++steps_;
    if (verbose_) progress_ << fmt::format("  {:7.2f} min  {}: {}\n", minutes(), doing_, path);
    // The refusal is caught inside the act, so that byHand() still records the save, and fail()
    // then adds the seed and the place.
    std::string refused;
    byHand([&] {
        try {
            driver_.tap(path);
        } catch (const Refused& refusal) {
            refused = refusal.what();
        }
    });
    if (!refused.empty()) fail(refused);
}

void Guest::press(std::string_view path) {
    tap(path);
    rest();
}

void Guest::pressAt(Point at) {
    ++steps_;
    byHand([&] { driver_.tap(at); });
    rest();
}

void Guest::pressNode(Node& node) {
    ++steps_;
    if (!node.isShown()) fail(node.id + " is hidden");
    byHand([&] { driver_.tap(touchBounds(node).centre()); });
    rest();
}

void Guest::pressWhenShown(std::string_view path) {
    // The result is ignored on purpose: if the button never comes, the tap below fails and gives
    // the reason.
    until([&] { return canTap(path); }, 3s);
    press(path);
}

bool Guest::pressIfThere(std::string_view path) {
    if (!canTap(path)) return false;
    press(path);
    return true;
}

void Guest::rest() {
    // The pause comes first, so that a change set off by the tap has begun before the check asks
    // whether one is running.
    wait(kTownPause);
    if (!until([this] {
            return !driver_.platform().scenes.isChanging() && !driver_.app().mgr_popup.isAnimating();
        })) {
        fail("the screen does not come to rest");
    }
}

void Guest::close(const std::string& popup) {
    if (!pressIfThere(popup + "/btnClose")) fail("no way out of " + popup);
}

void Guest::reachInList(ListView& list, Node& target) {
    const Rect window = list.contentBounds();
    for (int turn = 0; turn < kTurns; ++turn) {
        const Point at = touchBounds(target).centre();
        if (window.contains(at) && target.isShown()) {
            wait(300ms);  // a scroll comes to rest before it takes a tap
            return pressNode(target);
        }
        // A row at 350 in a window from 100 to 300 lies below the centre, so the finger goes from
        // 200 to 140 and pulls the list up. A row above the centre is pulled down.
        const double dy = at.y < window.centre().y ? 60 : -60;
        // drag() does not count itself as a step, unlike tap().
        ++steps_;
        drag(window.centre(), {window.centre().x, window.centre().y + dy});
        wait(500ms);
    }
    fail("a row of the recipe list stays out of reach");
}

}  // namespace bw::playtest
