#pragma once
// RoutineScheduler: the running routines of all components, resumed in
// phase 5 of the frame (after the timers) in the order they were started.
// A routine started during the phase first resumes in the next frame.

#include <vector>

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
        Component* owner;
        Routine::Handle handle;  // the outermost routine; nested ones hang off it
    };
    // Resumes the innermost routine of a chain; true while the chain runs on.
    bool Step(Entry& e);
    static void DestroyChain(Routine::Handle h);

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    bool running_ = false;
};

}  // namespace td
