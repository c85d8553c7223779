/*
 * Loads the sheet of icons and puts its frames on sprites by name; newItemSprite goes through
 * show, and show through getFrameIndex, so an unknown name is settled in one place.
 */
#include "state/item_icons.h"

namespace bw {

void ItemIcons::load(const MgrRes& res) {
    itemsSheet_ = res.requireSheet("dat/texture_items.jsn", "images/texture_items.png");
}

std::size_t ItemIcons::getFrameIndex(std::string_view icon) const {
    const auto found = itemsSheet_.names.find(icon);
    return found == itemsSheet_.names.end() ? 0 : found->second;
}

std::unique_ptr<Image> ItemIcons::newItemSprite(std::string_view icon) const {
    auto sprite = std::make_unique<Image>();
    show(*sprite, icon);
    return sprite;
}

void ItemIcons::show(Image& sprite, std::string_view icon) const {
    // Without a sheet the sprite stays as it was.
    if (const auto& sheet = itemsSheet_.sheet)
        sprite.show(sheet->texture, sheet->frames.at(getFrameIndex(icon)));
}

}  // namespace bw
