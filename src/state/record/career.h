/// Which of the careers the hero follows.
#pragma once

#include "platform/base/handle.h"

#include <memory>
#include <string>

namespace bw {

class Image;
class ItemIcons;
class ValueStore;
struct CareerRow;
struct Tables;

/// It is read at the start and when the whole save is replaced, not when the one property changes.
class Career {
public:
    Career(ValueStore& values, const Tables& tables);

    /// Always a row of the table: the first stands in for one that it lacks.
    int getCareer() const { return careerIdx_; }
    int getCareerIdx() const { return careerIdx_; }
    void setCareerIdx(int index);

    const CareerRow& row() const;
    const std::string& getSexual() const;
    std::unique_ptr<Image> getCareerIcon(const ItemIcons& icons, double scale = 1) const;

private:
    void read();

    ValueStore& values_;
    const Tables& tables_;
    int careerIdx_ = 1;
    Handle replaced_;
};

}  // namespace bw
