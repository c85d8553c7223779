/// A node of a layout: a group with a box that its children are placed in, and look-ups below it.
#pragma once

#include "common/ui/layout_record.h"

namespace bw {

class Label;
class TuiButton;
class TuiNode;

/// From a button, a `touchable` node or a scroll view.
struct TuiEvent : TouchEvent {
    TuiNode& node;
    bool isTap = false;  ///< A `touchable` node's short touch is told once more after its end, as a tap.

    bool isRelease() const { return phase == TouchPhase::ended && !isTap; }
};

/// The touch ends at the node that it is told about.
using TuiListener = std::function<void(const TuiEvent&)>;

/// A **path** is an id, or ids joined by "/", each looked up below the one before: "layerItem2/btnFinished".
/// Of nodes that share an id the first in drawing order counts, and a node comes before its children.
/// Layouts that were put in later are searched as well.
class TuiNode : public Group {
public:
    /// An empty container at (0, 0), with its origin at the bottom left of its box.
    TuiNode() = default;

    TuiType tui_type = TuiType::group;
    std::string filename;  ///< Of the layout that declared it: "pop_bag".
    Ref<TuiNode> parent_obj;
    TuiPos tui_pos;
    Point tui_anchor;
    std::optional<TuiSize> tui_size;
    double tui_content_width = 0, tui_content_height = 0;

    /// Where the node rests: a button comes back to it after a press.
    double orgX = 0, orgY = 0;

    /// Moves the node and its resting place.
    void moveTo(Point to);
    void setVisible(bool visible) { isVisible = visible; }

    /// These throw a `LayoutError` that names file and node when it is missing or of another type.
    TuiNode& node(std::string_view path);
    TuiNode& node(std::string_view prefix, int number);  ///< ("layerItem", 2) is "layerItem2".
    TuiButton& button(std::string_view path);
    TuiButton& button(std::string_view prefix, int number);
    Label& label(std::string_view path);
    Label& label(std::string_view prefix, int number);

    template <class T>
    T& nodeAs(std::string_view path, std::string_view typeName) {
        if (auto* found = dynamic_cast<T*>(&node(path))) return *found;
        throw LayoutError(filename, path, "is no " + std::string(typeName));
    }

    /// Empty when there is none.
    TuiNode* tui_all(std::string_view path);
    void tui_all_type(TuiType type, const std::function<void(TuiNode&)>& visit);
    void tui_all_alltype(const std::function<void(Node&)>& visit);
    void tui_removeSelf() { removeSelf(); }

    /// The key of its text in the language files: "pop_shop.root.layerItem.lblPrice".
    std::string get_full_id() const;

    bool isTuiGroup() const;
    Size boxSize() const { return {tui_content_width, tui_content_height}; }

    /// A panel or a rect is drawn at the new size. Children stay until `tui_updateChildrenLayout`.
    virtual void setSize(double width, double height);

    /// The point of the box that is the origin, in fractions of its size from the top left.
    void setAnchor(double ax, double ay) { boxAnchor_ = {ax, ay}; }

    /// Puts the top left corner of the box there.
    void setPos(double left, double top);

    /// Puts the centre of the box there; for a layout that is a widget, a row or a toast.
    void centreOn(Point point = {});

    Point getChildPos(const TuiPos& pos) const;

    /// Sizes and places the node anew, in its parent's box or as a root in the content area.
    void tui_updateLayout(const TuiNode& parent);
    void tui_updateLayout(Size contentArea);

    /// Applies `tui_anchor` to what the node draws itself.
    virtual void tui_updateReference() {}
    void tui_updateChildrenLayout();

private:
    void resize(Size reference);

    Point boxAnchor_{0, 1};
};

/// `TuiNode::tui_all` from any node.
TuiNode* findTuiNode(Node& from, std::string_view path);

/// The node and all below it, parents first. The visitor may add and remove nodes.
void visitTree(Node& from, const std::function<void(Node&)>& visit);

/// Whether the node's id is the last part of `pattern`, and it lies within nodes named by the parts before.
/// A part that ends in "#" stands for that prefix and a number, which is the answer; without one it is 0.
std::optional<int> matchPath(const Node& node, std::string_view pattern);

/// Whether `matchPath` holds for the node or one below it. It stops at the first.
bool anyMatchesPath(Node& from, std::string_view pattern);

}  // namespace bw
