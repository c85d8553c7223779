/// The display tree. A group owns its children; everyone else holds a plain reference to what it made
/// itself, and a `Ref` to anything that may go first.
#pragma once

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/handle.h"
#include "platform/base/time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class DrawList;
class Group;
class Node;

enum class BlendMode { normal, add, multiply };

/// How a node is drawn: its own settings on top of those of the groups around it.
struct Pen {
    Transform transform;  ///< From the node's coordinates to pixels.
    Color tint;
    BlendMode blend = BlendMode::normal;
};

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    Point at;     ///< In content units.
    Point start;  ///< Where the finger came down.
    Millis time{};
    Node* target = nullptr;  ///< The node whose listener is being called.
};

/// Answers true to end the touch at its node, false to let it reach what lies behind.
using TouchListener = std::function<bool(const TouchEvent&)>;

class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string id;  ///< What look-ups and physics contacts know the node by. Need not be unique.
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;
    Color tint;  ///< Multiplies the colours of the node and of all in it.
    BlendMode blendMode = BlendMode::normal;
    bool isVisible = true;
    bool isHitTestable = false;  ///< Takes touches even while hidden or fully transparent.
    TouchListener onTouch;
    TouchListener onTap;  ///< After the release of a touch that hardly moved.

    /// The callbacks that end with this node.
    Scope scope;

    Point position() const { return {x, y}; }
    void setPosition(Point to) { x = to.x, y = to.y; }
    void setScale(double scale) { xScale = yScale = scale; }

    Group* parent() const { return parent_; }
    bool isWithin(const Node& ancestor) const;  ///< Also true for the node itself.
    void toFront();
    void toBack();

    /// Takes the node off the display and silences it. It is freed when the event under way has ended,
    /// so a node may remove itself from its own callback, and twice does no harm.
    void removeSelf();

    /// Freezes the node and all in it for good: scopes close, touches pass by, `Ref`s read as empty.
    void silence();
    bool isAlive() const { return alive_; }

    /// Whether it and every group around it is visible and not fully transparent.
    bool isShown() const;

    Transform transform() const { return Transform::of(position(), xScale, yScale, rotation); }
    Transform contentTransform() const;
    Point localToContent(Point local = {}) const { return contentTransform().apply(local); }
    Point contentToLocal(Point content) const;

    /// What the node covers in its own coordinates, hidden parts included. Nothing for an empty group.
    virtual std::optional<Rect> localBounds() const = 0;

    /// The same in content units; an empty group gives its origin.
    Rect contentBounds() const;

    /// The size that it takes up in its parent, scale and rotation applied.
    Size drawnSize() const;

    void draw(DrawList& list, Pen pen) const;

    virtual Group* asGroup() { return nullptr; }

protected:
    virtual void paint(DrawList& list, const Pen& pen) const = 0;

    /// For what `scope` cannot end. Called once, when the node is removed or its scene is left.
    virtual void onSilenced() {}

    /// The touch that this node held has gone to another, or been let go, before its end.
    virtual void onFocusLost() {}

private:
    friend class Group;
    friend class Stage;
    template <class>
    friend class Ref;

    std::weak_ptr<void> life() const;

    Group* parent_ = nullptr;
    bool alive_ = true;
    mutable std::shared_ptr<void> life_;  ///< Made for the first `Ref`.
};

/// Draws its children in order, the last on top, around its own origin.
class Group : public Node {
public:
    Group() = default;
    ~Group() override;

    /// Where the children show and take touches, as rectangles that do not overlap; everywhere when
    /// empty. One rectangle is a clip, and `maskRegion` makes those of a mask.
    std::vector<Rect> clip;

    /// Makes a child on top of the others.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    template <class T>
    T& add(std::unique_ptr<T> child) {
        T& added = *child;
        adopt(std::move(child));
        return added;
    }

    /// Moves a node here from the group that holds it, on top of the others.
    void insert(Node& child);

    void removeChildren();

    /// Bottom first. Adding, removing and reordering invalidate the iterators.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    std::optional<Rect> localBounds() const override;
    Group* asGroup() final { return this; }

protected:
    void paint(DrawList& list, const Pen& pen) const override;

private:
    friend class Node;
    friend class Stage;

    using Children = std::vector<std::unique_ptr<Node>>;

    void adopt(std::unique_ptr<Node> child);
    Children::iterator find(const Node& child);
    std::unique_ptr<Node> release(Node& child);

    Children children_;
    Children removed_;  ///< Of a whole tree, in its root, until the stage frees them or the tree goes.
};

/// Knows a node without keeping it: reads as empty once the node is removed or its scene is left.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T& node) : node_(&node), life_(static_cast<const Node&>(node).life()) {}

    T* get() const { return life_.expired() ? nullptr : node_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* node_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace bw
