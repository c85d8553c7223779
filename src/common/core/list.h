/// A list that counts from 1 and forgives an index out of range.
#pragma once

#include "platform/base/random.h"

#include <algorithm>
#include <vector>

namespace bw::tinyutils {

/// It holds copies. To hold things by identity, make it a list of pointers.
template <class T>
class List {
public:
    List() = default;

    /// Works on that vector itself, which must outlive it.
    explicit List(std::vector<T>& wrapped) : wrapped_(&wrapped) {}

    int count() const { return static_cast<int>(items().size()); }
    const T* value(int index) const { return holds(index) ? &items()[index - 1] : nullptr; }
    void add(T item) { items().push_back(std::move(item)); }

    void remove(int index) {
        if (holds(index)) items().erase(items().begin() + index - 1);
    }

    /// -1 when it is not there.
    int indexOf(const T& item) const {
        const auto found = std::find(items().begin(), items().end(), item);
        return found == items().end() ? -1 : static_cast<int>(found - items().begin()) + 1;
    }

    bool checkExists(const T& item) const { return indexOf(item) > 0; }

    bool addUnique(T item) {
        if (checkExists(item)) return false;
        add(std::move(item));
        return true;
    }

    void randomSort(Random& random) {
        for (T& item : items()) std::swap(item, items()[random.between(1, count()) - 1]);
    }

    /// Empties a wrapped vector too, and lets go of it.
    void clear() {
        items().clear();
        wrapped_ = nullptr;
    }

private:
    bool holds(int index) const { return index >= 1 && index <= count(); }
    std::vector<T>& items() { return wrapped_ ? *wrapped_ : own_; }
    const std::vector<T>& items() const { return wrapped_ ? *wrapped_ : own_; }

    std::vector<T> own_;
    std::vector<T>* wrapped_ = nullptr;
};

template <class T>
List<T> newList() {
    return {};
}

template <class T>
List<T> newList(std::vector<T>& wrapped) {
    return List<T>(wrapped);
}

}  // namespace bw::tinyutils
