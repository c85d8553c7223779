/// What the device's alerts and its activity indicator look like.
#pragma once

#include "platform/device/alerts.h"

namespace bw {

/// Fills `view` with an alert over the dimmed game. Its buttons have the ids "alertButton1" and so on.
void buildAlertView(Group& view, Stage& stage, Fonts& fonts, const Alert& alert,
                    const std::function<void(int button)>& onPressed);

/// Fills `view` with a ring of running lights over the dimmed game.
void buildActivityView(Group& view, Stage& stage, EventLoop& loop);

}  // namespace bw
