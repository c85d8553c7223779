/// Builds trees of nodes from layout files.
#pragma once

#include "common/ui/ui_button.h"
#include "common/ui/ui_label.h"

#include <map>

namespace bw {

class BitmapFont;
struct Core;

class MgrTui {
public:
    explicit MgrTui(Core& core) : core_(core) {}

    /// `path` is a resource name such as "pop_bag.tui"; each file is read once. Throws, naming file and node,
    /// when the file, or an image, font or layout that it names, is missing or broken.
    std::unique_ptr<TuiNode> loadtui(std::string_view path, const TuiListener& onTUIEvent = {});

    /// Labels outside any layout.
    std::unique_ptr<OutlinedLabel> newLabel(const LabelParams& params) const;
    std::unique_ptr<Label> newBitmapLabel(const std::string& font, const std::string& text,
                                          Point anchor = {0.5, 0.5});

    /// A large text on a dark square in the middle of the screen, which fades away.
    Group& showTip(const std::string& text);

private:
    class Builder;

    const LayoutRecord& read(std::string_view path);
    void preloadImages(const LayoutRecord& root);
    std::shared_ptr<const BitmapFont> bitmapFont(const std::string& font);

    Core& core_;
    std::map<std::string, LayoutRecord> layouts_;                     ///< By resolved file name.
    std::map<std::string, std::shared_ptr<const BitmapFont>> fonts_;  ///< By name, whatever the language.
};

}  // namespace bw
