/// Everything that calls back is a handle that cancels when it dies, so that no callback outlives what
/// it captured.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bw {

/// A place in the source. As a default argument, `Origin::here()` is the place of the call.
struct Origin {
    const char* file = "";
    int line = 0;

    static constexpr Origin here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

/// The service's side of a callback: a timer, a tween, a listener, a request. Cancelling only marks it.
/// The service frees it later, so a callback may cancel itself.
class Pending {
public:
    explicit Pending(Origin origin = {}) : origin_(origin) {}
    virtual ~Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    bool active() const { return active_; }
    Origin origin() const { return origin_; }

    void cancel() {
        if (std::exchange(active_, false)) onCancelled();
    }

protected:
    virtual void onCancelled() {}

private:
    Origin origin_;
    bool active_ = true;
};

/// For the leak finder: each holder of callbacks has an `inspect` that shows it the active ones.
using PendingVisitor = std::function<void(const Pending&)>;

/// Watches a callback that something else owns, and can cancel it early.
class Ticket {
public:
    Ticket() = default;
    explicit Ticket(std::weak_ptr<Pending> pending) : pending_(std::move(pending)) {}

    /// False once the callback is over or cancelled.
    bool active() const;
    void cancel();
    void inspect(const PendingVisitor& visit) const;

private:
    std::weak_ptr<Pending> pending_;
};

/// Owns a callback: destroying or overwriting the handle cancels it.
class [[nodiscard]] Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<Pending> pending) : ticket_(std::move(pending)) {}
    Handle(Handle&& other) noexcept : ticket_(std::exchange(other.ticket_, {})) {}
    Handle& operator=(Handle&& other) noexcept;
    ~Handle() { cancel(); }

    bool active() const { return ticket_.active(); }
    void cancel() { ticket_.cancel(); }
    const Ticket& ticket() const { return ticket_; }

private:
    Ticket ticket_;
};

/// The handles of one owner. Those that are over are dropped as new ones come.
class Scope {
public:
    Scope& operator+=(Handle handle);

    /// As `+=`, for a callback that the owner may want to cancel alone.
    Ticket keep(Handle handle);

    /// Cancels everything.
    void clear();

    /// Cancels everything, and from now on whatever is added.
    void close();

    void inspect(const PendingVisitor& visit) const;

private:
    std::vector<Handle> handles_;
    bool closed_ = false;
};

}  // namespace bw
