/// The one sheet that holds the icons of items, skills, careers, buffs and stages.
#pragma once

#include "common/core/mgr_res.h"

namespace bw {

/// A name that the sheet lacks shows its first frame, which is clear.
class ItemIcons {
public:
    /// Throws `std::runtime_error`, naming the file, when the sheet is missing or broken.
    void load(const MgrRes& res);

    bool contains(std::string_view icon) const { return itemsSheet_.names.contains(icon); }

    /// From 0.
    std::size_t getFrameIndex(std::string_view icon) const;

    std::unique_ptr<Image> newItemSprite(std::string_view icon = {}) const;

    /// Gives a sprite another icon.
    void show(Image& sprite, std::string_view icon) const;

private:
    NamedSheet itemsSheet_;
};

}  // namespace bw
