/// The device's own alerts and activity indicator, drawn above the game, whose touches they swallow.
#pragma once

#include "platform/display/stage.h"

#include <string>
#include <vector>

namespace bw {

class Fonts;

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;          ///< "OK" if there are none.
    std::function<void(int button)> onAnswer;  ///< Counted from 1.

    /// Rows of cells under the message, such as a leaderboard's; the first heads the columns. The first
    /// column and the last are set flush right, the others flush left, and a cell too long is cut short.
    std::vector<std::vector<std::string>> table;
    std::size_t litRow = 0;  ///< Of the table, counted from 1 below the heading; 0 for none.
};

class Alerts {
public:
    Alerts(EventLoop& loop, Stage& stage, Fonts& fonts);
    ~Alerts();

    /// One shows at a time; the others wait their turn. Cancelling takes an alert away unanswered.
    Handle show(Alert alert, Origin origin = Origin::here());

    /// The one that shows, if any.
    const Alert* current() const;

    /// As a tap on that button does. False when there is no such button.
    bool answer(int button);

    /// Answers with the last button, the one that declines. False when no alert shows.
    bool dismiss();

    void setActivityIndicator(bool on);
    bool isActivityIndicatorOn() const { return static_cast<bool>(indicator_); }

private:
    struct Waiting;

    std::shared_ptr<Waiting> first() const;
    void showNext();
    void sweep();

    EventLoop& loop_;
    Stage& stage_;
    Fonts& fonts_;
    std::vector<std::shared_ptr<Waiting>> queue_;
    Ref<Group> indicator_;
    Handle sweeping_;
};

}  // namespace bw
