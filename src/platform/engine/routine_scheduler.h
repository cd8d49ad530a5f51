#pragma once
// RoutineScheduler: the running routines of all components, resumed in
// phase 5 of the frame (after the timers) in the order they were started.
// A routine started during the phase first resumes in the next frame.

#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace td {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the body up to its first wait; returns 0 when it ended there.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over.
    void Run();
    int runningCount() const;

  private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;    // empty once the owner is destroyed: never resumes
        Routine::Handle handle;  // the outermost routine; nested ones hang off it
        bool stopRequested;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Resumes the innermost routine of a chain while its waits are over;
    // false once the chain has ended or was stopped.
    bool Step(size_t index);
    void StopEntry(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    size_t current_ = kNone;
    bool running_ = false;
};

}  // namespace td
