#pragma once
// A multicast notification. Subscribe returns a token; raising calls a snapshot
// of the handlers taken at the raise, in the order they were added, so handlers
// added or removed during a raise take effect from the next raise.
// A handler that throws is logged and skipped; the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Liveness.h"

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {
void ReportHandlerException(const std::exception_ptr& e);
uint64_t NextEventTokenId();
}  // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy or move takes the handlers but is a different event for scoped subscriptions.
    Event(const Event& o) : handlers_(o.handlers_) {}
    Event& operator=(const Event& o) {
        handlers_ = o.handlers_;
        return *this;
    }
    Event(Event&& o) noexcept : handlers_(std::move(o.handlers_)) {}
    Event& operator=(Event&& o) noexcept {
        handlers_ = std::move(o.handlers_);
        return *this;
    }

    // Reads as not alive once this event is gone (scoped subscriptions check it).
    Liveness::Watcher LifeToken() const { return liveness_.Watch(); }

    EventToken Subscribe(Handler handler) {
        EventToken token{detail::NextEventTokenId()};
        handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    // Returns false when the token was not subscribed (or already removed).
    bool Unsubscribe(EventToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->token == token) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    bool Empty() const { return handlers_.empty(); }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& entry : snapshot) {
            try {
                (*entry.handler)(args...);
            } catch (...) {
                detail::ReportHandlerException(std::current_exception());
            }
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    Liveness liveness_;
};

// Unsubscribes when it goes out of scope.
template <typename... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& e, typename Event<Args...>::Handler h)
        : event_(&e), life_(e.LifeToken()), token_(e.Subscribe(std::move(h))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept
        : event_(std::exchange(o.event_, nullptr)), life_(std::move(o.life_)), token_(o.token_) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        Reset();
        event_ = std::exchange(o.event_, nullptr);
        life_ = std::move(o.life_);
        token_ = o.token_;
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    // Unsubscribes, unless the event is already gone.
    void Reset() {
        if (event_ && life_.Alive()) event_->Unsubscribe(token_);
        event_ = nullptr;
    }

private:
    Event<Args...>* event_ = nullptr;
    Liveness::Watcher life_;
    EventToken token_{};
};

}  // namespace engine
