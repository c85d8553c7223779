/// What a service keeps its callbacks in. It stays sound when they add to it or cancel each other.
#pragma once

#include "platform/base/handle.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bw {

template <class Entry>
class PendingList {
public:
    Handle add(std::shared_ptr<Entry> entry) {
        if (entries_.size() == entries_.capacity()) sweep();
        entries_.push_back(std::move(entry));
        return Handle(entries_.back());
    }

    /// Visits the active entries, oldest first. One added meanwhile waits for the next run.
    template <class Visitor>
    void run(Visitor&& visit) {
        const Running running(*this);
        for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
            if (Entry& entry = *entries_[i]; entry.active()) visit(entry);
        }
    }

    /// For counting and reporting: the visitor changes nothing.
    template <class Visitor>
    void inspect(Visitor&& visit) const {
        for (const auto& entry : entries_) {
            if (entry->active()) visit(std::as_const(*entry));
        }
    }

    std::size_t activeCount() const { return std::count_if(entries_.begin(), entries_.end(), isActive); }

private:
    struct Running {
        explicit Running(PendingList& owner) : list(owner) { ++list.depth_; }
        ~Running() {
            --list.depth_;
            list.sweep();
        }
        PendingList& list;
    };

    static bool isActive(const std::shared_ptr<Entry>& entry) { return entry->active(); }

    void sweep() {
        if (depth_ > 0 || std::all_of(entries_.begin(), entries_.end(), isActive)) return;
        // What a callback captured may reach back into this list as it dies, so it dies last.
        std::vector<std::shared_ptr<Entry>> over;
        for (auto& entry : entries_) {
            if (!entry->active()) over.push_back(std::move(entry));
        }
        std::erase(entries_, nullptr);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int depth_ = 0;
};

}  // namespace bw
