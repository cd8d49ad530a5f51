#include "platform/engine/timers.h"

#include <algorithm>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time_state.h"

namespace td {
namespace {

// How many times one repeating timer may fire in one frame (a tiny interval
// under a long frame); the rest of the backlog is dropped.
constexpr int kMaxFiresPerFrame = 1000;

}  // namespace

Timers::Timers() {
    timers_.reserve(64);
}

bool Timers::Invoke(Component& owner, std::string_view method, float delay, float repeat) {
    if (owner.engineState().destroyed) return false;
    const TypeInfo* type = Registry::Get().Of(owner);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    std::string typeName = type ? type->name : std::string("an unregistered type");
    if (!m) {
        Debug::LogError("Trying to Invoke method: " + typeName + "." + std::string(method) +
                        " couldn't be called.");
        return false;
    }
    if (m->arity != 0) {
        Debug::LogError("Invoke " + typeName + "." + std::string(method) +
                        ": a timer can only call a method without arguments");
        return false;
    }
    double now = detail::Clocks().time;
    double wait = std::max(0.0, static_cast<double>(delay));
    timers_.push_back({Ref<Component>(owner), m, std::string(method), now + wait,
                       static_cast<double>(repeat), false});
    return true;
}

void Timers::Cancel(const Component& owner) {
    // The owner's Ref is empty once it is marked destroyed, so its timers are
    // the ones that read as no owner.
    for (Timer& t : timers_)
        if (t.owner == &owner || t.owner == nullptr) t.cancelled = true;
}

void Timers::Cancel(const Component& owner, std::string_view method) {
    for (Timer& t : timers_)
        if (t.owner == &owner && t.name == method) t.cancelled = true;
}

bool Timers::IsInvoking(const Component& owner) const {
    for (const Timer& t : timers_)
        if (t.owner == &owner && !t.cancelled) return true;
    return false;
}

bool Timers::IsInvoking(const Component& owner, std::string_view method) const {
    for (const Timer& t : timers_)
        if (t.owner == &owner && !t.cancelled && t.name == method) return true;
    return false;
}

void Timers::Run(double now) {
    running_ = true;
    // By index: a fired method may start timers (they wait for next frame,
    // being past `count`) and the vector may move.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        for (int fired = 0; fired < kMaxFiresPerFrame; ++fired) {
            Timer& t = timers_[i];
            if (t.cancelled || t.due > now) break;
            Component* owner = t.owner.Peek();
            if (!owner) {
                t.cancelled = true;
                break;
            }
            if (t.repeat > 0.0)
                t.due += t.repeat;
            else
                t.cancelled = true;  // a one-shot is spent before it runs
            const MethodInfo* method = t.method;
            Value result;
            method->call(owner, {}, result);
        }
        Timer& t = timers_[i];
        if (!t.cancelled && t.repeat > 0.0 && t.due <= now) {
            // Drop the backlog rather than carry it into the next frame.
            t.due = now + t.repeat;
        }
    }
    running_ = false;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
        timers_.end());
}

int Timers::pendingCount() const {
    int n = 0;
    for (const Timer& t : timers_)
        if (!t.cancelled) ++n;
    return n;
}

}  // namespace td
