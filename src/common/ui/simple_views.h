/// Views made in code: an image holder, and whole groups from a list of descriptions.
#pragma once

#include "common/ui/bounds_label.h"
#include "common/ui/simple_button.h"

#include <map>
#include <variant>

namespace bw {

class TuiNode;

struct DisplayObjectOptions {
    std::string filename;
    Point at;
    std::optional<Size> size;
};

/// The group stays empty when there is no such image.
std::unique_ptr<Group> newDisplayObject(Core& core, const DisplayObjectOptions& options);

namespace sptools {

struct UIObjSpec {
    enum class Edge { none, top, bottom };

    std::string id;
    std::variant<SimpleButtonOptions, BoundsLabelOptions, DisplayObjectOptions>
        options;                ///< A text "UI.x" is a key.
    Edge anchorV = Edge::none;  ///< The edge of the visible screen that it keeps its distance from.
    bool inDragParent = false;
    bool isVisible = true;
};

/// Builds them into the group, and gives them by their ids. The buttons report to `onEvent`.
std::map<std::string, Ref<Node>>
CreateUIObjs(Core& core, SimpleButtons& buttons, Group& group, std::vector<UIObjSpec> specs,
             const std::function<bool(const SimpleButtonEvent&)>& onEvent = {});

}  // namespace sptools

namespace tinyutils {

/// Of the nodes `id` and `id_LANGUAGE`, shows the second while that is the language and else the first.
void resetByLang(Core& core, TuiNode& root, const std::string& id,
                 const std::optional<std::string>& language = {});

}  // namespace tinyutils
}  // namespace bw
