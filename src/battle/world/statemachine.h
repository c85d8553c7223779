/// The small state machine of the hero and the monsters.
#pragma once

#include <functional>
#include <optional>
#include <tuple>

namespace bw {

/// `State` is an enum whose -1 is where the machine starts. `Params` go with each switch and update.
template <class State, class... Params>
class StateMachine {
public:
    /// Any of them may be left out, and any may switch the machine.
    struct Phases {
        std::function<void(State prevState, State nextState, Params...)> leave;
        std::function<void(State prevState, State curState, Params...)> change;
        std::function<void(State curState, Params...)> update;
    };

    explicit StateMachine(Phases phases) : phases_(std::move(phases)) {}

    bool finished = false;  ///< It switches no more, but is still updated.

    State currentState() const { return currentState_; }

    template <class... States>
    bool inState(States... states) const {
        return ((currentState_ == states) || ...);
    }

    /// A switch to the current state leaves it and enters it again.
    void switchState(State state, Params... params) {
        if (finished) return;
        const State previous = currentState_;
        if (phases_.leave) phases_.leave(previous, state, params...);
        currentState_ = state;
        if (phases_.change) phases_.change(previous, state, params...);
    }

    /// Switches at the start of the next `step`, in place of any switch that was put off before.
    void nextSwitchState(State state, Params... params) { deferred_.emplace(state, params...); }

    void cancelNextSwitch() { deferred_.reset(); }

    void step(Params... params) {
        if (const auto deferred = deferred_) {
            std::apply([this](auto... arguments) { switchState(arguments...); }, *deferred);
            deferred_.reset();  // and with it whatever that switch has put off
        }
        if (phases_.update) phases_.update(currentState_, params...);
    }

private:
    Phases phases_;
    State currentState_{-1};
    std::optional<std::tuple<State, Params...>> deferred_;
};

}  // namespace bw
