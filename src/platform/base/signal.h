/// An event with any number of listeners, called in the order in which they came.
#pragma once

#include "platform/base/pending_list.h"

#include <functional>

namespace bw {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Handle listen(Listener listener, Origin origin = Origin::here()) {
        return slots_.add(std::make_shared<Slot>(std::move(listener), origin));
    }

    void emit(Args... args) {
        slots_.run([&](Slot& slot) { slot.listener(args...); });
    }

    void inspect(const PendingVisitor& visit) const { slots_.inspect(visit); }
    std::size_t listenerCount() const { return slots_.activeCount(); }

private:
    struct Slot : Pending {
        Slot(Listener callback, Origin origin) : Pending(origin), listener(std::move(callback)) {}
        Listener listener;
    };

    PendingList<Slot> slots_;
};

}  // namespace bw
