/*
 * Builds the waits a suspended routine leaves in its promise and manages ownership of coroutine
 * frames. Each factory fills a RoutineAwait, and co_await moves its wait into the promise, where
 * the scheduler polls it. Awaiting a Routine instead links two promises as parent and child, so
 * the scheduler can resume the innermost one and climb back.
 */
#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/time_state.h"

namespace td {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type. Since it is swallowed here, the coroutine reaches its
        // final suspend and a failed nested routine still hands control back to its parent.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a routine stopped on an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("a routine stopped on an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle awaiting) noexcept {
    // The awaited routine stays owned by this temporary, which lives in the
    // awaiting routine's frame: destroying the outer routine unwinds both.
    handle_.promise().parent = awaiting;
    awaiting.promise().child = handle_;
    awaiting.promise().wait = RoutineWait{};
    awaiting.promise().wait.kind = RoutineWait::Kind::Child;
}

namespace {

detail::RoutineAwait Make(RoutineWait::Kind kind) {
    detail::RoutineAwait a;
    a.wait.kind = kind;
    // The scheduler keeps waiting until frameCount exceeds this value: a wait made in frame 10
    // ends in frame 11 at the earliest, even for zero seconds.
    a.wait.frame = Time::frameCount();
    return a;
}

}  // namespace

detail::RoutineAwait WaitForSeconds(float seconds) {
    auto a = Make(RoutineWait::Kind::GameTime);
    a.wait.until = detail::Clocks().time + static_cast<double>(seconds);
    return a;
}

detail::RoutineAwait WaitForSecondsRealtime(float seconds) {
    auto a = Make(RoutineWait::Kind::RealTime);
    a.wait.until = detail::Clocks().unscaledTime + static_cast<double>(seconds);
    return a;
}

detail::RoutineAwait NextFrame() {
    return Make(RoutineWait::Kind::NextFrame);
}

detail::RoutineAwait WaitUntil(std::function<bool()> condition) {
    auto a = Make(RoutineWait::Kind::Until);
    a.wait.condition = std::move(condition);
    return a;
}

detail::RoutineAwait AwaitJob(std::shared_ptr<AsyncJob> job) {
    auto a = Make(RoutineWait::Kind::Job);
    a.wait.job = std::move(job);
    return a;
}

detail::RoutineAwait AwaitJob(const AsyncJob* job) {
    auto a = Make(RoutineWait::Kind::Job);
    a.wait.rawJob = job;
    return a;
}

}  // namespace td
