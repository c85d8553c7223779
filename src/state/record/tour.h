/// The tutorial: a table of steps, each of which shows on one layout when that layout's screen asks, and
/// is passed by a button or by the end of its dialogue.
#pragma once

#include "common/core/sprite_data.h"
#include "platform/display/node.h"

namespace bw {

class TuiNode;
class ValueStore;
struct Tables;
struct Toolkit;
struct TourStep;

/// What the tutorial needs of a battle. It has to last as long as the layout that it comes with. A step
/// pauses it at most once, but every pass resumes it, whether or not that step had paused it.
class Pausable {
public:
    virtual void pause() = 0;

    /// False while other pauses remain.
    virtual bool resume() = 0;

protected:
    ~Pausable() = default;
};

class Tour {
public:
    /// For the dialogue and the spotlight.
    struct Props {
        const SpriteDataPtr& commonSpriteData;
        std::function<void()> playBlip;
    };

    Tour(Toolkit& toolkit, ValueStore& values, const Tables& tables, Props props);

    /// Steps passed since the last one without a `rollback`. It is not saved: after a restart, or when a
    /// defeat sets it to 0, an unfinished sequence plays again from its first step.
    int currentTourStep = 0;

    /// Null when no step is current.
    const TourStep* getCurrentTourData();

    /// Whether the last step lies behind the player.
    bool isFinished() const;
    void skip();

    /// Enters the current step's scene, with its `scene_params` as a `Structure` if it has any. False
    /// when there is none.
    bool tourChangeScene();

    /// Shows the current step if it belongs to this layout, and answers whether it shows. The spotlight
    /// goes when the layout does.
    bool tourTrigger(TuiNode& layout, Pausable* engine = nullptr);

    /// Passes the current step if `id` is its button.
    void tourPass(TuiNode& layout, std::string_view id, Pausable* engine = nullptr);

private:
    /// The step on the screen.
    struct Showing {
        int step = 0;
        Ref<TuiNode> layout;
        Pausable* engine = nullptr;  ///< Good only while `layout` is.
        bool paused = false;
        Ref<Node> dialogue, focusedFrame;
    };

    bool show(TuiNode& layout, Pausable* engine, bool askedByScreen);
    void openDialogue(const TourStep& step);
    void spotlight(TuiNode& layout, TuiNode& target);
    /// `layout` is a copy: the caller may hand in the shown step's own, which `withdraw` clears.
    void pass(const TourStep& step, Ref<TuiNode> layout, Pausable* engine);
    void withdraw();

    Toolkit& toolkit_;
    ValueStore& values_;
    const Tables& tables_;
    Props props_;
    Showing showing_;
    Handle replaced_;
};

}  // namespace bw
