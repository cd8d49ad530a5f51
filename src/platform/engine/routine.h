#pragma once
// Routine: a step-wise behaviour written as a C++20 coroutine. A component
// starts one with StartCoroutine(MyRoutine()); the body runs at once up to its
// first co_await, then resumes in the frame's "timers and routines" phase
// (frame_loop.h) when what it waits for has happened:
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);          // game time: stands still at scale 0
//       co_await WaitForSecondsRealtime(1.0f);  // unscaled time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await AwaitJob(request);             // std::shared_ptr<AsyncJob>
//       co_await Other();                       // a nested routine, run to its end
//   }
//
// A routine belongs to the component that started it and is destroyed (its
// locals unwound, never resumed again) when that component is destroyed or its
// object is deactivated. co_await works only inside a Routine.

#include <coroutine>
#include <functional>
#include <memory>

#include "platform/engine/async_job.h"

namespace td {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until, Job, Child };
    Kind kind = Kind::None;
    double until = 0.0;                // GameTime / RealTime: resume at or after
    long long frame = 0;               // NextFrame: resume in a later frame than this
    std::function<bool()> condition;   // Until
    std::shared_ptr<AsyncJob> job;     // Job (shared)
    const AsyncJob* rawJob = nullptr;  // Job (borrowed; must outlive the wait)
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // nested routine being awaited
        std::coroutine_handle<promise_type> parent;  // set while this one is nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logged; the routine ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Gives up ownership (the scheduler takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine from another runs it as a nested step to its end.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Identifies a running routine for StopCoroutine; 0 means none.
using RoutineId = unsigned long long;

// ---- what a routine can wait for -------------------------------------------------

namespace detail {
struct RoutineAwait {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game (scaled) seconds; at time scale 0 it never ends.
detail::RoutineAwait WaitForSeconds(float seconds);
// Unscaled seconds; runs on while the game is paused.
detail::RoutineAwait WaitForSecondsRealtime(float seconds);
// Resumes in the next frame's routine phase.
detail::RoutineAwait NextFrame();
// Checked once per frame, in the routine phase.
detail::RoutineAwait WaitUntil(std::function<bool()> condition);
// Resumes in the first routine phase that finds the job done.
detail::RoutineAwait AwaitJob(std::shared_ptr<AsyncJob> job);
detail::RoutineAwait AwaitJob(const AsyncJob* job);

}  // namespace td
