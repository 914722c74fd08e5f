/*
 * Drives timed coroutines and delayed calls frame by frame. Starting a routine hands its coroutine
 * frame to a list entry and runs the body to its first wait; step later resumes entries whose wait
 * has ended and then runs the calls that fall due, while endOfFrame resumes the waiters that step
 * passes over. Bodies and calls may re-enter the scheduler, so the lists shrink only in compact,
 * once no step or resume is active. Frame numbers must rise from step to step, or waits do not
 * end.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace platform {

namespace {

// Freed frames by size, in steps of 64 bytes up to 4 KiB, a few hundred of each kept for reuse.
// The sanitizer build allocates every frame afresh, so a use after the end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
// Class 63 is the largest one pooled, so frames of up to 4032 bytes are reused and a larger one
// goes straight to the global allocator.
constexpr std::size_t kStep = 64, kClasses = 64, kKeep = 256;

struct FramePool {
    std::array<std::vector<void*>, kClasses> free;
};
// Never destroyed: a routine may still end while statics are torn down at exit.
FramePool& framePool() {
    // Each thread has its own lists, so they need no lock; a frame freed on another thread joins
    // that thread's lists.
    thread_local FramePool* pool = new FramePool;
    return *pool;
}
std::size_t classOf(std::size_t n) { return (n + kStep - 1) / kStep; }  // 1.. for n > 0

}  // namespace

void* Routine::promise_type::operator new(std::size_t n) {
    const std::size_t c = classOf(n);
    if (kPooled && c < kClasses) {
        auto& list = framePool().free[c];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        // The block is rounded up to its whole class so that a later frame of the same class fits:
        // 100 bytes is class 2 and takes 128, enough for any size from 65 to 128.
        return ::operator new(c * kStep);
    }
    return ::operator new(n);
}

void Routine::promise_type::operator delete(void* p, std::size_t n) noexcept {
    const std::size_t c = classOf(n);
    if (kPooled && c < kClasses) {
        auto& list = framePool().free[c];
        if (list.size() < kKeep) {
            if (list.capacity() == 0) {
                // reserve may throw, and an exception leaving this noexcept function would end the
                // program, so on failure the frame goes back to the global allocator.
                try {
                    list.reserve(kKeep);  // once: giving frames back never allocates after this
                } catch (...) {
                    ::operator delete(p);
                    return;
                }
            }
            list.push_back(p);
            return;
        }
    }
    ::operator delete(p);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
        e->handle = {};
    }
}

uint64_t RoutineScheduler::start(const void* owner, std::string name, Routine r, uint64_t frame) {
    if (!r) return 0;
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->name = std::move(name);
    e->handle = r.release();
    // The entry is listed before the body runs, so the body can already be counted or stopped by
    // owner or name; the local pointer keeps the entry alive.
    entries_.push_back(e);
    resume(e, frame);
    return e->finished ? 0 : e->id;
}

void RoutineScheduler::resume(const std::shared_ptr<Entry>& e, uint64_t frame) {
    ++depth_;
    e->running = true;
    e->handle.resume();
    // Cleared before kill, which leaves the frame of a running entry alone. A body stopped during
    // its own run is destroyed below, once it has suspended.
    e->running = false;
    if (e->handle.done() || e->cancelled) {
        kill(*e);
    } else {
        WaitState& w = e->handle.promise().wait;
        w.startFrame = frame;
        w.elapsed = 0;
        if (w.kind == WaitState::Kind::EndOfFrame) {
            e->waitsEndOfFrame = true;
            ++endOfFrameWaiters_;
        }
    }
    --depth_;
}

void RoutineScheduler::kill(Entry& e) {
    e.cancelled = true;
    e.finished = true;
    if (e.waitsEndOfFrame) {
        e.waitsEndOfFrame = false;
        --endOfFrameWaiters_;
    }
    if (e.running) return;  // destroyed when it next suspends
    if (e.handle) {
        // The handle is cleared before destroy because destructors of the body's locals may call
        // the scheduler again and must not find a frame that is being destroyed.
        auto h = e.handle;
        e.handle = {};
        h.destroy();
    }
}

void RoutineScheduler::stop(const void* owner, std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto e = entries_[i];
        // An empty name stops nothing here, whereas cancelInvoke takes it as all of the owner's
        // calls.
        if (!e->finished && e->owner == owner && e->name == name && !name.empty()) kill(*e);
    }
}

void RoutineScheduler::stopId(uint64_t id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto e = entries_[i];
        if (e->id == id && !e->finished) kill(*e);
    }
}

void RoutineScheduler::stopAll(const void* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto e = entries_[i];
        if (!e->finished && e->owner == owner) kill(*e);
    }
}

void RoutineScheduler::clear() {
    for (size_t i = 0; i < entries_.size(); ++i) kill(*entries_[i]);
    for (auto& c : calls_) c->cancelled = true;
    compact();
}

bool RoutineScheduler::isRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->finished;
    return false;
}

size_t RoutineScheduler::count(const void* owner) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->finished && (!owner || e->owner == owner)) ++n;
    return n;
}

void RoutineScheduler::invoke(const void* owner, std::string name, std::function<void()> fn, double delay,
                              double interval, bool repeating, uint64_t frame) {
    auto c = std::make_shared<Call>();
    c->owner = owner;
    c->name = std::move(name);
    c->fn = std::move(fn);
    c->delay = delay;
    c->interval = interval;
    c->repeating = repeating;
    c->startFrame = frame;
    calls_.push_back(std::move(c));
}

void RoutineScheduler::cancelInvoke(const void* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c->owner == owner && (name.empty() || c->name == name)) c->cancelled = true;
}

bool RoutineScheduler::isInvoking(const void* owner, std::string_view name) const {
    for (auto& c : calls_)
        if (!c->cancelled && c->owner == owner && (name.empty() || c->name == name)) return true;
    return false;
}

namespace {
// Sums of many small deltas land a hair short of the target; a relative tolerance keeps
// a wait of n frames at exactly n frames.
bool reached(double elapsed, double target) { return elapsed >= target * (1.0 - 1e-9); }
}  // namespace

void RoutineScheduler::step(double scaledDt, uint64_t frame) {
    frame_ = frame;
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Entries stay allocated until the outermost compaction; only one that resumes needs
        // holding, since its body may start routines and so move the list.
        Entry* e = entries_[i].get();
        if (e->finished || e->running) continue;
        WaitState& w = e->handle.promise().wait;
        // A wait begun in frame 10 is first looked at in frame 11.
        if (w.startFrame >= frame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitState::Kind::None:
            case WaitState::Kind::NextFrame: ready = true; break;
            case WaitState::Kind::Seconds:
                if (w.seconds <= 0) {
                    ready = true;
                } else {
                    // Ten deltas of 0.1 add up to 0.9999999999999999, which the tolerance accepts,
                    // so a wait(1.0) begun in frame 5 ends in frame 15.
                    w.elapsed += scaledDt;
                    ready = reached(w.elapsed, w.seconds);
                }
                break;
            case WaitState::Kind::Until: ready = !w.done || w.done(); break;
            case WaitState::Kind::EndOfFrame: ready = false; break;
        }
        if (ready) {
            std::shared_ptr<Entry> keep = entries_[i];
            resume(keep, frame);
        }
    }

    // Counted after the routines have run, so a call they add with no delay can run in this same
    // step, while one added by another call waits for a later step.
    const size_t m = calls_.size();
    for (size_t i = 0; i < m; ++i) {
        auto c = calls_[i];
        if (c->cancelled || c->running) continue;
        if (c->delay > 0) {
            if (c->startFrame >= frame) continue;
            c->elapsed += scaledDt;
            if (!reached(c->elapsed, c->delay)) continue;
        } else if (scaledDt <= 0) {
            continue;  // due at once, but frozen game time lets no call fall due
        }
        c->running = true;
        c->fn();
        c->running = false;
        if (!c->repeating) {
            c->cancelled = true;
        } else {
            // The overshoot is dropped and a call runs at most once per step: with an interval of
            // 1 and deltas of 0.3 it runs on every fourth frame, at 1.2.
            c->elapsed = 0;
            c->delay = c->interval;
            c->startFrame = frame;
        }
    }
    --depth_;
    compact();
}

void RoutineScheduler::endOfFrame(uint64_t frame) {
    if (endOfFrameWaiters_ == 0) return;  // the common case: nobody waits for the frame's end
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        auto e = entries_[i];
        if (e->finished || e->running) continue;
        WaitState& w = e->handle.promise().wait;
        // Unlike in step, a wait begun in this same frame may end here.
        if (w.kind == WaitState::Kind::EndOfFrame && w.startFrame <= frame) {
            // Taken off the count before resuming, because a body that waits for the end of the
            // frame again is counted anew; it then resumes at the next endOfFrame.
            e->waitsEndOfFrame = false;
            --endOfFrameWaiters_;
            resume(e, frame);
        }
    }
    --depth_;
    compact();
}

void RoutineScheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->finished && !e->running; });
    std::erase_if(calls_, [](const std::shared_ptr<Call>& c) { return c->cancelled && !c->running; });
}

}  // namespace platform
