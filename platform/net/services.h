#pragma once

// What every outside service of the game shares: results handed over on the main thread at the
// start of a later frame (never from inside the call that asked for them), subscriptions as
// handles that end when dropped, a token that lets a component's callbacks die with it, and the
// network reachability the menus ask about.

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Work queued for the start of the next frame, in the order posted. Work posted while the queue
// runs waits for the frame after.
class MainThreadQueue {
 public:
    void post(std::function<void()> fn) { queued_.push_back(std::move(fn)); }
    void run();  // World::frame calls it once, at the frame's start
    size_t pending() const { return queued_.size(); }

 private:
    std::vector<std::function<void()>> queued_;
};

// A subscription to a service's events: dropping it (or reset()) unsubscribes. Move-only.
class Subscription {
 public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    bool active() const { return bool(cancel_); }

 private:
    std::function<void()> cancel_;
};

// The listeners of one event. Dispatch goes over a snapshot and skips any listener removed
// meanwhile, so a handler may unsubscribe itself or others.
template <class... Args>
class Listeners {
 public:
    using Fn = std::function<void(Args...)>;

    Subscription add(Fn fn) {
        const uint64_t id = ++nextId_;
        state_->entries.push_back({id, std::make_shared<Fn>(std::move(fn))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->entries, [id](const Entry& e) { return e.id == id; });
        });
    }
    void emit(Args... args) const {
        const auto snapshot = state_->entries;
        for (const Entry& e : snapshot) {
            const bool still = std::any_of(state_->entries.begin(), state_->entries.end(),
                                           [&](const Entry& x) { return x.id == e.id; });
            if (still) (*e.fn)(args...);
        }
    }
    size_t size() const { return state_->entries.size(); }

 private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Fn> fn;
    };
    struct State {
        std::vector<Entry> entries;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    uint64_t nextId_ = 0;
};

// Held by a component: callbacks made through guard() do nothing once the token is gone (the
// component destroyed with its scene, or end() called from its OnDestroy).
class LifeToken {
 public:
    template <class F>
    auto guard(F f) const {
        return [alive = std::weak_ptr<char>(alive_), f = std::move(f)](auto&&... args) mutable {
            if (alive.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }
    void end() { alive_.reset(); }

 private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Network reachability: any connection counts as online. Settable, for tests and the console.
struct Reachability {
    bool online = true;
    bool reachable() const { return online; }
};

}  // namespace platform
