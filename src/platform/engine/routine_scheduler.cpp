#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/time_state.h"

namespace td {
namespace {

// Every wait but a nested routine lasts at least into the next frame, so a
// routine never spins within one frame.
bool WaitOver(const RoutineWait& w) {
    using Kind = RoutineWait::Kind;
    if (w.kind == Kind::None || w.kind == Kind::Child) return true;
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case Kind::GameTime:
            return detail::Clocks().time >= w.until;
        case Kind::RealTime:
            return detail::Clocks().unscaledTime >= w.until;
        case Kind::NextFrame:
            return true;
        case Kind::Until:
            return !w.condition || w.condition();
        case Kind::Job: {
            const AsyncJob* job = w.job ? w.job.get() : w.rawJob;
            return !job || job->isDone();
        }
        default:
            return true;
    }
}

// Bounds the nested hand-overs one routine may make in one step.
constexpr int kMaxStepsPerFrame = 1000;

}  // namespace

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid() || routine.done()) return 0;
    RoutineId id = nextId_++;
    entries_.push_back({id, Ref<Component>(owner), routine.Release(), false});
    size_t index = entries_.size() - 1;
    // The body runs at once up to its first wait.
    bool wasRunning = running_;
    size_t wasCurrent = current_;
    running_ = true;
    current_ = index;
    bool alive = Step(index);
    current_ = wasCurrent;
    running_ = wasRunning;
    Entry& e = entries_[index];
    if (!alive || e.stopRequested) {
        if (e.handle) e.handle.destroy();
        e.handle = {};
        if (!running_) Compact();
        return 0;
    }
    return id;
}

bool RoutineScheduler::Step(size_t index) {
    for (int guard = 0; guard < kMaxStepsPerFrame; ++guard) {
        Routine::Handle outer = entries_[index].handle;
        Routine::Handle h = outer;
        while (h.promise().child) h = h.promise().child;
        if (h.done()) {
            if (h == outer) return false;
            // A nested routine ended: its parent goes on at once.
            Routine::Handle parent = h.promise().parent;
            parent.promise().child = {};
            parent.promise().wait = RoutineWait{};
            continue;
        }
        RoutineWait& wait = h.promise().wait;
        if (!WaitOver(wait)) return true;
        wait = RoutineWait{};
        h.resume();
        // Entries may have moved if the routine started another one.
        if (entries_[index].stopRequested) return false;
        if (outer.done()) return false;
    }
    return true;
}

void RoutineScheduler::Run() {
    running_ = true;
    size_t count = entries_.size();  // routines started now wait for next frame
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || entries_[i].stopRequested) continue;
        if (entries_[i].owner == nullptr) {
            StopEntry(i);  // destroyed this frame; its teardown comes at frame end
            continue;
        }
        current_ = i;
        if (!Step(i)) {
            entries_[i].handle.destroy();
            entries_[i].handle = {};
        }
    }
    current_ = kNone;
    running_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    for (Entry& e : entries_)
        if (e.stopRequested && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
}

void RoutineScheduler::StopEntry(size_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    if (running_) {
        // It may be the very routine that is running (it deactivated its own
        // object): never destroy a frame from inside itself.
        e.stopRequested = true;
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::Stop(RoutineId id) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) StopEntry(i);
    if (!running_) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    // A destroyed owner's Ref reads as empty: its routines are those.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == &owner || entries_[i].owner == nullptr) StopEntry(i);
    if (!running_) Compact();
}

int RoutineScheduler::runningCount() const {
    int n = 0;
    for (const Entry& e : entries_)
        if (e.handle && !e.stopRequested) ++n;
    return n;
}

}  // namespace td
