/*
 * Holds the number of the chosen career, read again whenever the saved values are replaced or a
 * new one is set, so that row can look it up directly.
 */
#include "state/record/career.h"

#include "state/item_icons.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

namespace bw {

Career::Career(ValueStore& values, const Tables& tables)
    : values_(values), tables_(tables), replaced_(values.replaced.listen([this] { read(); })) {}

void Career::read() {
    const int saved = values_.getWhole("current_character");
    // A number that the table lacks falls back to 1, so row 1 must exist; the saved number is left
    // as it is.
    careerIdx_ = tables_.characterData.contains(saved) ? saved : 1;
}

void Career::setCareerIdx(int index) {
    values_.set("current_character", index);
    read();
}

const CareerRow& Career::row() const {
    return tables_.characterData.at(careerIdx_);
}

const std::string& Career::getSexual() const {
    return row().sex;
}

std::unique_ptr<Image> Career::getCareerIcon(const ItemIcons& icons, double scale) const {
    auto icon = icons.newItemSprite(row().icon);
    icon->setScale(scale);
    return icon;
}

}  // namespace bw
