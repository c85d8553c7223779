/// Small things for display objects: the visible screen, ancestry, cached sheets, dragging, and the old
/// style of button.
#pragma once

#include "platform/base/signal.h"
#include "platform/display/stage.h"
#include "platform/display/texture.h"

#include <map>

namespace bw {
class Log;
}

namespace bw::sptools {

// The content area has the screen's own shape, so all of it shows and nothing beside it.
inline double RealScreenX(const Stage& stage) {
    return stage.bounds().left;
}
inline double RealScreenY(const Stage& stage) {
    return stage.bounds().top;
}
inline double RealScreenWidth(const Stage& stage) {
    return stage.size().width - 2 * RealScreenX(stage);
}
inline double RealScreenHeight(const Stage& stage) {
    return stage.size().height - 2 * RealScreenY(stage);
}

/// Whether `other` is the node's parent, or one further up.
inline bool isGrandFather(const Node* node, const Node& other) {
    return node && node->parent() && node->parent()->isWithin(other);
}

/// Lets one node follow a finger, and glide on after a sideways flick.
class Dragger {
public:
    Dragger(EventLoop& loop, Node& node) : loop_(loop), node_(node) {}

    /// False once the node is gone.
    bool dragObject(const TouchEvent& event);

private:
    void glide(double distance);

    EventLoop& loop_;
    Ref<Node> node_;
    std::optional<Point> offset_;  ///< From the node to the finger.
    Millis beganAt_{};
    Scope glide_;
};

struct OldButton {
    enum class Phase { press, release };

    struct Event {
        std::string id;
        bool isActive;
        OldButton* target;
        Phase phase;
    };

    std::string _id;
    Rect bounds;  ///< In content units.
    bool isActive = true;
    bool inDragParent = false;  ///< Its touches must reach the parent as well.
    bool isFocus = false;
    std::function<bool(const Event&)> _onEvent;  ///< Takes the place of the two below.
    TouchListener _onPress, _onRelease;
};

/// Follows one old-style button at a time from press to release.
class OldButtons {
public:
    explicit OldButtons(Log& log) : log_(log) {}

    /// Whether the touch is handled.
    bool ButtonHandeler(OldButton& button, const TouchEvent& event);

    Signal<OldButton&> btnPress;

private:
    bool handle(OldButton& button, const TouchEvent& event);

    Log& log_;
    const OldButton* focused_ = nullptr;  ///< Only ever compared.
};

}  // namespace bw::sptools

namespace bw::tinyutils {

/// One sheet for each image file: the frames of later calls are ignored.
class SheetCache {
public:
    explicit SheetCache(Textures& textures) : textures_(textures) {}

    const ImageSheet& sheet(const std::filesystem::path& image, std::vector<Rect> frames);

private:
    Textures& textures_;
    std::map<std::filesystem::path, ImageSheet> sheets_;
};

}  // namespace bw::tinyutils
