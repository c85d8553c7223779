/// Full-screen scenes, entered by name, one at a time, and made anew at every visit.
#pragma once

#include "platform/display/stage.h"
#include "platform/display/tweens.h"

#include <any>
#include <map>

namespace bw {

/// News for whichever scene is current.
struct SceneEvent {
    std::string name;       ///< "overlayBegan", "overlayEnded", "adbarready".
    std::string sceneName;  ///< The popup that it is about, if any.
    std::any params;
};

/// A scene is its own view. The constructor creates it and the destructor, which runs once the next scene
/// has been entered, destroys it.
class Scene : public Group {
public:
    /// It is current, and its transition is about to begin.
    virtual void onShow() {}

    /// Its transition is over.
    virtual void onShown() {}

    /// It is being left. After this it is silent, and only its last picture takes part in the transition.
    virtual void onHide() {}

    virtual void onSceneEvent(const SceneEvent& /*event*/) {}
};

enum class SceneEffect {
    none,
    fade,  ///< Out to black and in again, each in the given time.
    crossFade,
    slideLeft,
    slideRight,
    slideUp,
    slideDown,
};

struct SceneOptions {
    SceneEffect effect = SceneEffect::none;
    Millis time = 500ms;
    std::any params;
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>(const std::any& params)>;

    SceneManager(EventLoop& loop, Stage& stage, Tweens& tweens);

    void define(std::string name, Factory factory);
    bool isDefined(std::string_view name) const { return factories_.contains(name); }
    std::vector<std::string> names() const;

    /// Leaves the current scene now and makes the new one when the event under way has ended; of several
    /// calls in one event the last wins. Throws `std::invalid_argument`, and stays, for an unknown name.
    void gotoScene(const std::string& name, SceneOptions options = {});

    /// Empty before the first scene, and between leaving one and making the next.
    Scene* current() const { return current_.get(); }

    /// The scene last asked for.
    const std::string& currentName() const { return name_; }

    /// From `gotoScene` to the end of the transition. No scene takes touches meanwhile.
    bool isChanging() const { return entering_.active() || blocker_; }

    void send(const SceneEvent& event);

private:
    void enter(const SceneOptions& options);
    void animate(const SceneOptions& options);
    void finishTransition();

    EventLoop& loop_;
    Stage& stage_;
    Tweens& tweens_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::string name_;
    Ref<Scene> current_;
    Ref<Group> frame_, oldFrame_;  ///< Each holds a scene; these are what a transition moves.
    Ref<Node> blocker_;
    Handle entering_;
    Scope transition_;
};

}  // namespace bw
