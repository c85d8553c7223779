/*
 * Cancels callbacks through weak pointers, so a ticket may outlive what it watches. A handle
 * cancels through its ticket, and a scope does so for many handles at once.
 */
#include "platform/base/handle.h"

namespace bw {

bool Ticket::active() const {
    const auto pending = pending_.lock();
    return pending && pending->active();
}

void Ticket::cancel() {
    if (const auto pending = std::exchange(pending_, {}).lock()) pending->cancel();
}

void Ticket::inspect(const PendingVisitor& visit) const {
    if (active()) visit(*pending_.lock());
}

Handle& Handle::operator=(Handle&& other) noexcept {
    // This handle already holds the new ticket when the old callback is cancelled.
    if (this != &other) std::exchange(ticket_, std::exchange(other.ticket_, {})).cancel();
    return *this;
}

Scope& Scope::operator+=(Handle handle) {
    // The handle dies on return, which cancels its callback.
    if (closed_) return *this;
    // Sweeping only when the vector would grow keeps adding cheap.
    if (handles_.size() == handles_.capacity()) {
        std::erase_if(handles_, [](const Handle& held) { return !held.active(); });
    }
    handles_.push_back(std::move(handle));
    return *this;
}

Ticket Scope::keep(Handle handle) {
    // Copied first, since moving the handle empties its ticket.
    Ticket ticket = handle.ticket();
    *this += std::move(handle);
    return ticket;
}

void Scope::clear() {
    // The list is taken out first, so a handle added during cancelling cannot disturb the loop.
    for (Handle& handle : std::exchange(handles_, {})) handle.cancel();
}

void Scope::close() {
    closed_ = true;
    clear();
}

void Scope::inspect(const PendingVisitor& visit) const {
    for (const Handle& handle : handles_) handle.ticket().inspect(visit);
}

}  // namespace bw
