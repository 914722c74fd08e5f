#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;          // Seconds: scaled seconds to wait
    double elapsed = 0;          // scaled seconds counted so far (double: tiny time scales)
    uint64_t startFrame = 0;     // the frame the wait began in; it never ends in that frame
    std::function<bool()> done;  // Until
};

// A timed routine: a C++20 coroutine. Starting it runs the body up to its first wait.
class Routine {
 public:
    struct promise_type {
        WaitState wait;
        // Frames come from a small per-thread pool: a routine that starts a fresh copy of itself
        // every frame ("wait, work, start a fresh copy") then costs no allocation.
        static void* operator new(std::size_t n);
        static void operator delete(void* p, std::size_t n) noexcept;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return bool(handle_); }

 private:
    Handle handle_;
};

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};

// Waits counting scaled time; a wait of 0 or less ends on the next frame; stalls at time scale 0.
inline WaitAwaiter wait(double seconds) {
    WaitState s;
    s.kind = WaitState::Kind::Seconds;
    s.seconds = seconds;
    return {std::move(s)};
}
inline WaitAwaiter nextFrame() {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    return {std::move(s)};
}
inline WaitAwaiter endOfFrame() {
    WaitState s;
    s.kind = WaitState::Kind::EndOfFrame;
    return {std::move(s)};
}
// Waits until done() holds. The condition must hold nothing it would have to destroy (capture
// `this` or plain values): this compiler destroys an owning temporary written inside a `co_await`
// twice. An owned thing to wait on goes through the shared_ptr overload below.
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> && std::is_trivially_destructible_v<F>;

template <WaitCondition F>
WaitAwaiter until(F done) {
    WaitState s;
    s.kind = WaitState::Kind::Until;
    s.done = std::move(done);
    return {std::move(s)};
}
template <class Op>
WaitAwaiter until(const std::shared_ptr<Op>& op) {
    // Built here, outside any co_await expression, so the owning capture is destroyed once.
    WaitState s;
    s.kind = WaitState::Kind::Until;
    s.done = [op] { return !op || op->isDone(); };
    return {std::move(s)};
}

// Runs the routines and the repeating calls of every component. Owners are opaque pointers.
class RoutineScheduler {
 public:
    ~RoutineScheduler();

    // Starts r now: runs it up to its first wait. Returns an id (0 if it already finished).
    uint64_t start(const void* owner, std::string name, Routine r, uint64_t frame);
    void stop(const void* owner, std::string_view name);  // every copy started by that name
    void stopId(uint64_t id);
    void stopAll(const void* owner);  // routines only; repeated calls go on until cancelled
    void clear();                     // everything, of every owner
    bool isRunning(uint64_t id) const;
    size_t count(const void* owner = nullptr) const;  // live routines (of one owner, or all)

    void invoke(const void* owner, std::string name, std::function<void()> fn, double delay, double interval,
                bool repeating, uint64_t frame);
    void cancelInvoke(const void* owner, std::string_view name);  // "" cancels all of the owner's
    bool isInvoking(const void* owner, std::string_view name) const;

    // Resumes routines whose wait has ended (in start order), then due calls.
    void step(double scaledDt, uint64_t frame);
    // Resumes routines waiting for the end of the frame.
    void endOfFrame(uint64_t frame);

 private:
    struct Entry {
        uint64_t id;
        const void* owner;
        std::string name;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
        bool finished = false;
        bool waitsEndOfFrame = false;  // counted in endOfFrameWaiters_
    };
    struct Call {
        const void* owner;
        std::string name;
        std::function<void()> fn;
        double delay, interval, elapsed = 0;
        bool repeating;
        uint64_t startFrame;
        bool cancelled = false;
        bool running = false;
    };
    void resume(const std::shared_ptr<Entry>& e, uint64_t frame);
    void kill(Entry& e);
    void compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Call>> calls_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    int depth_ = 0;
    size_t endOfFrameWaiters_ = 0;  // suspended routines whose wait is endOfFrame()  // nesting of step/resume, compaction waits for the outermost
};

}  // namespace platform
