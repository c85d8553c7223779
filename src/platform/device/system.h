/// The operating system as an app sees it: its life cycle, the hardware keys, and small favours.
#pragma once

#include "platform/base/event_loop.h"

#include <string>
#include <string_view>

namespace bw {

enum class SystemEvent { applicationStart, applicationSuspend, applicationResume, applicationExit };
enum class Key { back, volumeUp, volumeDown };
enum class KeyPhase { down, up };

class System {
public:
    explicit System(EventLoop& loop) : loop_(loop) {}

    Signal<SystemEvent> events;
    Signal<Key, KeyPhase> keys;

    /// An address that the game wants opened. The window hands it to the desktop.
    Signal<const std::string&> urlOpened;

    int badgeNumber = 0;  ///< On the app's icon.

    /// Tells the game. A suspend while suspended and a resume while running are dropped.
    void send(SystemEvent event);
    void send(Key key, KeyPhase phase);
    bool isSuspended() const { return suspended_; }

    /// False for anything but an http, https or mailto address.
    bool openUrl(const std::string& url);

    /// Whoever runs the frames stops after this one and sends the exit event.
    void requestExit() { exitRequested_ = true; }
    bool isExitRequested() const { return exitRequested_; }

private:
    EventLoop& loop_;
    bool suspended_ = false;
    bool exitRequested_ = false;
};

/// An http or https address without blanks or control characters.
bool isWebAddress(std::string_view url);

}  // namespace bw
