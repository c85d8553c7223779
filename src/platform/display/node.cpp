/*
 * Keeps a tree in which each group owns its children, and carries transform, tint and alpha down
 * it for drawing. Removal has two steps: `silence` ends the life of a node and all below it, then
 * the node moves to the root's `removed_` instead of being destroyed on the spot. So a node can
 * remove itself from within its own callback.
 */
#include "platform/display/node.h"

#include "platform/display/draw_list.h"

#include <algorithm>
#include <stdexcept>

namespace bw {

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

void Node::toFront() {
    if (!parent_) return;
    const auto place = parent_->find(*this);
    // The others keep their order: a, b, c becomes b, c, a when a goes to the front.
    std::rotate(place, place + 1, parent_->children_.end());
}

void Node::toBack() {
    if (!parent_) return;
    const auto place = parent_->find(*this);
    std::rotate(parent_->children_.begin(), place, place + 1);
}

void Node::removeSelf() {
    silence();
    if (!parent_) return;
    // Looked up first, since `release` clears `parent_`.
    Group* root = parent_;
    while (root->parent_) root = root->parent_;
    root->removed_.push_back(parent_->release(*this));
}

void Node::silence() {
    // Cleared at once, so a farewell that leads back here does nothing and `onSilenced` comes
    // once.
    if (!std::exchange(alive_, false)) return;
    life_.reset();
    scope.close();
    onSilenced();
    if (Group* group = asGroup()) {
        // From the top, by index: a child's farewell may remove it or its neighbours.
        for (auto i = group->children_.size(); i > 0; i = std::min(i - 1, group->children_.size())) {
            // Should this shrink the list from 5 children to 2, the loop goes on with the second,
            // now the topmost.
            group->children_[i - 1]->silence();
        }
    }
}

std::weak_ptr<void> Node::life() const {
    // Made only when asked for. A silenced node gets no new token, so its pointer has already
    // expired.
    if (alive_ && !life_) life_ = std::make_shared<char>();
    return life_;
}

bool Node::isShown() const {
    return isVisible && alpha > 0 && (!parent_ || parent_->isShown());
}

Transform Node::contentTransform() const {
    return parent_ ? parent_->contentTransform() * transform() : transform();
}

Point Node::contentToLocal(Point content) const {
    const auto inverse = contentTransform().inverse();
    // A node scaled to nothing has no inverse, and each point then maps to its origin.
    return inverse ? inverse->apply(content) : Point{};
}

Rect Node::contentBounds() const {
    return contentTransform().apply(localBounds().value_or(Rect{}));
}

Size Node::drawnSize() const {
    const Rect bounds = transform().apply(localBounds().value_or(Rect{}));
    return {bounds.width, bounds.height};
}

void Node::draw(DrawList& list, Pen pen) const {
    if (!isVisible || alpha <= 0) return;
    pen.transform = pen.transform * transform();
    pen.tint = pen.tint * tint;
    // The pen is this node's own copy, so what is multiplied in here reaches its children but not
    // its siblings.
    pen.tint.a *= std::min(alpha, 1.0);
    if (blendMode != BlendMode::normal) pen.blend = blendMode;
    paint(list, pen);
}

Group::~Group() {
    // Newest first, as members go: a child may hold a reference to an older one.
    while (!children_.empty()) release(*children_.back());
}

void Group::adopt(std::unique_ptr<Node> child) {
    Node& node = *children_.emplace_back(std::move(child));
    node.parent_ = this;
    // Whatever joins a silenced group is silenced too, once its parent is set.
    if (!isAlive()) node.silence();
}

void Group::insert(Node& child) {
    // Also true for the group itself. Otherwise the group would end up owned from within its own
    // branch.
    if (isWithin(child)) throw std::logic_error("node \"" + child.id + "\" cannot be put inside itself");
    // A node without a parent is left alone, as no group owns it and could hand it over. One that
    // is already in this group moves to the front.
    if (child.parent_) adopt(child.parent_->release(child));
}

void Group::removeChildren() {
    while (!children_.empty()) children_.back()->removeSelf();
}

Group::Children::iterator Group::find(const Node& child) {
    const auto isIt = [&](const auto& held) { return held.get() == &child; };
    // The child must be in this group. `base` points one past the match, hence the step back.
    return std::find_if(children_.rbegin(), children_.rend(), isIt).base() - 1;
}

std::unique_ptr<Node> Group::release(Node& child) {
    const auto place = find(child);
    // Moved out first, so that `erase` destroys only an empty pointer.
    auto released = std::move(*place);
    children_.erase(place);
    released->parent_ = nullptr;
    return released;
}

std::optional<Rect> Group::localBounds() const {
    std::optional<Rect> all;
    const auto cover = [&](const Rect& rect) { all = all ? all->united(rect) : rect; };
    for (const Rect& window : clip) cover(window);
    // Clip windows alone decide the bounds, however far the children reach; without windows or
    // bounded children there are none.
    if (all) return all;
    for (const auto& child : children_) {
        if (const auto bounds = child->localBounds()) cover(child->transform().apply(*bounds));
    }
    return all;
}

void Group::paint(DrawList& list, const Pen& pen) const {
    const auto drawChildren = [&] {
        for (const auto& child : children_) child->draw(list, pen);
    };
    if (clip.empty()) drawChildren();
    // The children are drawn anew for each window, each time cut to that window.
    for (const Rect& window : clip) {
        list.pushClip(pen.transform.apply(window));
        drawChildren();
        list.popClip();
    }
}

}  // namespace bw
