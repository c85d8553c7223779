/*
 * Builds nodes from plain descriptions, and switches between the language variants of a node.
 * CreateUIObjs turns each description into a label, a button or an image holder, adds it to the
 * group in list order, and then sets its id, visibility and vertical shift. The image holders come
 * from newDisplayObject.
 */
#include "common/ui/simple_views.h"

#include "common/core/core.h"
#include "common/core/display_tools.h"
#include "common/ui/tui_node.h"

namespace bw {

std::unique_ptr<Group> newDisplayObject(Core& core, const DisplayObjectOptions& options) {
    auto holder = std::make_unique<Group>();
    holder->setPosition(options.at);
    if (auto image = options.filename.empty() ? nullptr : core.mgr_res.newImage(options.filename)) {
        if (options.size) image->width = options.size->width, image->height = options.size->height;
        holder->add(std::move(image));
    }
    return holder;
}

std::map<std::string, Ref<Node>>
sptools::CreateUIObjs(Core& core, SimpleButtons& buttons, Group& group, std::vector<UIObjSpec> specs,
                      const std::function<bool(const SimpleButtonEvent&)>& onEvent) {
    const auto localise = [&](std::string& text) {
        if (text.starts_with("UI.")) text = core.mgr_lang.getString(text);
    };
    const auto build = [&](UIObjSpec& spec) -> Node& {
        if (auto* label = std::get_if<BoundsLabelOptions>(&spec.options)) {
            localise(label->text);
            return group.add<BoundsLabel>(core, *label);
        }
        auto* options = std::get_if<SimpleButtonOptions>(&spec.options);
        if (!options) return group.add(newDisplayObject(core, std::get<DisplayObjectOptions>(spec.options)));
        if (options->text) localise(*options->text);
        // Replaces whatever onEvent the description held. An empty one leaves the button to its
        // onPress and onRelease.
        options->onEvent = onEvent;
        auto& button = group.add<SimpleButton>(core, buttons, *options);
        button.inDragParent = spec.inDragParent;
        return button;
    };

    std::map<std::string, Ref<Node>> built;
    for (UIObjSpec& spec : specs) {
        Node& node = build(spec);
        node.id = spec.id;
        node.isVisible = spec.isVisible;
        const double edge = RealScreenY(core.platform.stage);
        // With an edge of -40, a top node at 20 moves to -20, and a bottom node at 460 moves to
        // 500.
        node.y += spec.anchorV == UIObjSpec::Edge::top      ? edge
                  : spec.anchorV == UIObjSpec::Edge::bottom ? -edge
                                                            : 0;
        // Of two specs with the same id the map keeps the later one, though both nodes stay in the
        // group.
        built[spec.id] = node;
    }
    return built;
}

void tinyutils::resetByLang(Core& core, TuiNode& root, const std::string& id,
                            const std::optional<std::string>& language) {
    const std::string& current = core.mgr_lang.getLang();
    TuiNode* plain = root.tui_all(id);
    TuiNode* own = root.tui_all(id + "_" + language.value_or(current));
    // Unless both nodes exist, neither is changed.
    if (!plain || !own) return;
    // While the language is "en", a call for "de" hides id_de and shows id; a call without a
    // language shows id_en and hides id.
    own->isVisible = language.value_or(current) == current;
    plain->isVisible = !own->isVisible;
}

}  // namespace bw
