/// Asks the player to rate the game, once the server has switched "rate_alert" on.
#pragma once

#include "platform/base/handle.h"

#include <functional>

namespace bw {

struct Core;

class MgrReminderCheck {
public:
    explicit MgrReminderCheck(Core& core) : core_(core) {}

    /// Asks again at each call until the player has rated or declined.
    void checkReminder(std::function<void()> onRated = {});

private:
    Core& core_;
    Handle alert_;
};

}  // namespace bw
