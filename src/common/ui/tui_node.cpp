/*
 * Finds nodes in a layout tree by path or pattern, and works out where they lie. Look-ups go down
 * depth first, while matchPath climbs from a node through its parents. Layout runs from the
 * outside in: a node is sized and placed by its parent's box, and then its children by its own. A
 * node's position is that of its origin, which boxAnchor_ sets within the box, so the size must be
 * known before setPos or getChildPos is used.
 */
#include "common/ui/tui_node.h"

#include "common/ui/ui_button.h"
#include "common/ui/ui_label.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace bw {
namespace {

std::string numbered(std::string_view prefix, int number) {
    return fmt::format("{}{}", prefix, number);
}

TuiNode* findAmongChildren(Node& parent, std::string_view path) {
    if (const Group* group = parent.asGroup()) {
        for (const auto& child : group->children()) {
            if (TuiNode* found = findTuiNode(*child, path)) return found;
        }
    }
    return nullptr;
}

void collect(Node& from, std::vector<Node*>& all) {
    all.push_back(&from);
    if (const Group* group = from.asGroup()) {
        for (const auto& child : group->children()) collect(*child, all);
    }
}

std::optional<int> matchId(std::string_view id, std::string_view part) {
    if (!part.ends_with('#')) return id == part ? std::optional(0) : std::nullopt;
    part.remove_suffix(1);
    if (!id.starts_with(part)) return std::nullopt;
    int number = 0;
    const char* end = id.data() + id.size();
    // The rest of the id must be a number and nothing else: for "btn#", "btn12" gives 12, while
    // "btn" and "btn1x" give no match.
    const auto read = std::from_chars(id.data() + part.size(), end, number);
    return read.ec == std::errc{} && read.ptr == end ? std::optional(number) : std::nullopt;
}

}  // namespace

TuiNode* findTuiNode(Node& from, std::string_view path) {
    const std::size_t slash = path.find('/');
    if (from.id == path.substr(0, slash)) {
        TuiNode* found = slash == std::string_view::npos ? dynamic_cast<TuiNode*>(&from)
                                                         : findAmongChildren(from, path.substr(slash + 1));
        // If the rest of the path is not found below this node, the search goes on with the whole
        // path, since a deeper node may carry the same first id.
        if (found) return found;
    }
    return findAmongChildren(from, path);
}

void visitTree(Node& from, const std::function<void(Node&)>& visit) {
    // The nodes are listed before the first visit, because a visitor that adds or removes children
    // would upset a walk over children(). Nodes that it adds are not visited.
    std::vector<Node*> all;
    collect(from, all);
    for (Node* node : all) visit(*node);
}

// Matches from the last part outward, and the last numbered part gives the answer. For "btn2"
// inside "layerItem3", "layerItem#/btn#" gives 2; for "btnBuy" in the same place,
// "layerItem#/btnBuy" gives 3.
std::optional<int> matchPath(const Node& node, std::string_view pattern) {
    const std::size_t slash = pattern.rfind('/');
    if (slash == std::string_view::npos) return matchId(node.id, pattern);
    const auto own = matchId(node.id, pattern.substr(slash + 1));
    for (const Node* around = node.parent(); own && around; around = around->parent()) {
        // Any ancestor may match the part before, so other nodes may lie between the two.
        if (const auto outer = matchPath(*around, pattern.substr(0, slash)))
            return pattern.ends_with('#') ? own : outer;
    }
    return std::nullopt;
}

bool anyMatchesPath(Node& from, std::string_view pattern) {
    // The climb does not stop at `from`, so nodes above it can match the outer parts too.
    if (matchPath(from, pattern)) return true;
    const Group* group = from.asGroup();
    return group && std::ranges::any_of(group->children(),
                                        [&](const auto& child) { return anyMatchesPath(*child, pattern); });
}

void TuiNode::moveTo(Point to) {
    x = orgX = to.x;
    y = orgY = to.y;
}

TuiNode& TuiNode::node(std::string_view path) {
    if (TuiNode* found = tui_all(path)) return *found;
    throw LayoutError(filename, path, "is missing");
}

TuiNode& TuiNode::node(std::string_view prefix, int number) {
    return node(numbered(prefix, number));
}

TuiButton& TuiNode::button(std::string_view path) {
    return nodeAs<TuiButton>(path, "button");
}

TuiButton& TuiNode::button(std::string_view prefix, int number) {
    return button(numbered(prefix, number));
}

Label& TuiNode::label(std::string_view path) {
    return nodeAs<Label>(path, "label");
}

Label& TuiNode::label(std::string_view prefix, int number) {
    return label(numbered(prefix, number));
}

TuiNode* TuiNode::tui_all(std::string_view path) {
    return findTuiNode(*this, path);
}

void TuiNode::tui_all_type(TuiType type, const std::function<void(TuiNode&)>& visit) {
    if (!visit) return;
    visitTree(*this, [&](Node& any) {
        if (auto* found = dynamic_cast<TuiNode*>(&any); found && found->tui_type == type) visit(*found);
    });
}

void TuiNode::tui_all_alltype(const std::function<void(Node&)>& visit) {
    if (visit) visitTree(*this, visit);
}

std::string TuiNode::get_full_id() const {
    std::string key = id;
    for (const TuiNode* around = parent_obj.get(); around; around = around->parent_obj.get()) {
        key.insert(0, around->id + ".");
        // Stopping at the layout's own root keeps the key the same wherever that layout is put in.
        if (around->id == "root") break;
    }
    return filename + "." + key;
}

bool TuiNode::isTuiGroup() const {
    return tui_type != TuiType::sprite && tui_type != TuiType::label && tui_type != TuiType::inputtext;
}

void TuiNode::setSize(double width, double height) {
    tui_content_width = width;
    tui_content_height = height;
}

void TuiNode::setPos(double left, double top) {
    // A box of 100 by 40 with its origin at the bottom left, put at (10, 20), gets its origin at
    // (10, 60).
    moveTo({left + tui_content_width * boxAnchor_.x, top + tui_content_height * boxAnchor_.y});
}

void TuiNode::centreOn(Point point) {
    setPos(point.x - tui_content_width / 2, point.y - tui_content_height / 2);
}

Point TuiNode::getChildPos(const TuiPos& pos) const {
    // Children are placed relative to the origin: in a box of 100 by 40 with the origin at the
    // bottom left, the top left corner is (0, -40).
    return pos.within(boxSize()) - Point{tui_content_width * boxAnchor_.x, tui_content_height * boxAnchor_.y};
}

void TuiNode::resize(Size reference) {
    // Sprites, labels and input texts get no size from here.
    if (isTuiGroup()) {
        const Size box = tui_size.value_or(TuiSize{}).within(reference);
        setSize(box.width, box.height);
    }
    if (tui_type == TuiType::spritegroup || tui_type == TuiType::button || tui_type == TuiType::rect)
        setAnchor(0.5, 0.5);
    tui_updateReference();
}

void TuiNode::tui_updateLayout(const TuiNode& parent) {
    resize(parent.boxSize());
    moveTo(parent.getChildPos(tui_pos));
}

void TuiNode::tui_updateLayout(Size contentArea) {
    resize(contentArea);
    // For a group tui_pos is the top left corner of the box, so setPos needs the size that resize
    // has just set. For the others it is the origin itself.
    isTuiGroup() ? setPos(tui_pos.x, tui_pos.y) : moveTo({tui_pos.x, tui_pos.y});
}

void TuiNode::tui_updateChildrenLayout() {
    tui_updateReference();
    for (const auto& child : children()) {
        auto* own = dynamic_cast<TuiNode*>(child.get());
        // Plain nodes, and those whose parent_obj is another node, stay where they are.
        if (!own || own->parent_obj.get() != this) continue;
        // The child needs its new box before its own children can be placed in it.
        own->tui_updateLayout(*this);
        own->tui_updateChildrenLayout();
    }
}

}  // namespace bw
