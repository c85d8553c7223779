/// A scrolling column of rows that its owner builds, one for each data value. Rows are counted from 1.
///
///     auto& list = node("layerList").add<CustomList<Recipe>>(ctx, ListOptions{.size = {176, 210}});
///     list.onItemCreate = [&list](int, const Recipe& recipe) {
///         ListRow& row = list.newRow("obj_recipe.tui");
///         row.tui().label("lblName").setText(recipe.name);
///         return &row;
///     };
///     list.onItemEvent = [this, &list](int index, const TuiEvent&) { start(list.item(index)); };
#pragma once

#include "common/ui/list_view.h"

#include <algorithm>

namespace bw {

template <class Data>
class CustomList final : public ListView {
public:
    using ListView::ListView;

    /// Gives a `newRow`, or one that was hidden earlier and that the owner shows again, or nothing to add
    /// no row.
    std::function<ListRow*(int index, const Data& data)> onItemCreate;
    std::function<void(ListRow& row, int index, const Data& data)> onItemAdded;

    bool add(Data data) { return insertItem(count() + 1, std::move(data)); }

    bool insertItem(int index, Data data) {
        index = std::clamp(index, 1, count() + 1);
        ListRow* made = onItemCreate ? onItemCreate(index, data) : nullptr;
        if (!made) return false;
        index = std::min(index, count() + 1);  // the owner may have dropped rows meanwhile
        items_.insert(items_.begin() + index - 1, data);
        insertRow(index, *made);
        if (onItemAdded) onItemAdded(*made, index, data);
        resetArrow();
        return true;
    }

    const std::vector<Data>& items() const { return items_; }
    Data& item(int index) { return items_.at(index - 1); }

    /// The first row whose data has that `name`, or -1.
    int indexOf(std::string_view name) const {
        const auto found = std::ranges::find(items_, name, &Data::name);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin()) + 1;
    }

private:
    void forget(int index) override { items_.erase(items_.begin() + index - 1); }

    std::vector<Data> items_;
};

}  // namespace bw
