#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   eng::Routine Flow() {
//       co_await eng::Seconds{0.5f};      // game time (stops while timeScale is 0)
//       co_await eng::RealSeconds{0.3f};  // real time
//       co_await eng::NextFrame{};
//       co_await eng::EndOfFrame{};
//       co_await eng::Until{[&] { return ready; }};
//       co_await Child();                 // runs another routine to its end
//   }
//   StartCoroutine(Flow());               // on a Component: stopped with its object
//
// A routine runs until its first wait inside StartCoroutine. Parameters of a routine are copied
// into its frame; a lambda's captures are not, so routines are member or free functions.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    handle_type Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine from another one runs it as a child.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume();

private:
    handle_type h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Runs routines for one world. Routines with an owner stop when the owner is destroyed or its
// object deactivated; routines without one run until they end or are stopped by handle.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const;

    // Resume routines whose frame or time wait is over (after Update).
    void TickFrame();
    // Resume routines waiting for the end of the frame.
    void TickEndOfFrame();

    enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until };
    struct Wait {
        WaitKind kind = WaitKind::None;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> predicate;
    };
    struct Task {
        uint64_t id = 0;
        Ref<Component> owner;
        bool hasOwner = false;
        Routine::handle_type root;
        std::coroutine_handle<> current;
        Wait wait;
        bool running = false;
        bool finished = false;
    };
    // The task being resumed right now (awaiters record their wait on it).
    static Task* CurrentTask();

private:
    bool Ready(const Task& t, bool endOfFrame) const;
    void Resume(Task& t);
    void Sweep();

    World& world_;
    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

// Calls `fn` after `seconds` of game time (or real time when `unscaled`). Stops with `owner` when
// one is given.
RoutineHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false, Component* owner = nullptr);
// Runs a routine that belongs to no component (it ends on its own or by handle).
RoutineHandle StartRoutine(Routine routine);
void StopRoutine(RoutineHandle h);

}  // namespace eng
