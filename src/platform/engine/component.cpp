/*
 * Connects a component to the running engine: timers, routines, enable changes and calls by name
 * are passed on, and little but flags and the owner pointer is kept here. Requests that start work
 * log an error when no engine runs, while cancels, stops and queries quietly do nothing or answer
 * false.
 */
#include "platform/engine/component.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/timers.h"

namespace td {
namespace {

bool NeedEngine(const char* what) {
    if (Engine::HasCurrent()) return true;
    Debug::LogError(std::string(what) + " needs a running engine");
    return false;
}

}  // namespace

// Covers a component freed without passing through MarkDestroyed, so that no Ref is left pointing
// at released memory.
Component::~Component() {
    if (handle_.table) handle_.table->Retire(handle_);
}

void Component::MarkDestroyed() {
    state_.destroyed = true;
    if (handle_.table) handle_.table->Retire(handle_);
}

Transform& Component::transform() const {
    return owner_->transform();
}

// Before Awake only the flag is stored, and FrameLoop::Refresh reads it once the component becomes
// live. After that, OnEnable or OnDisable can run inside this call.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && state_.awoken && Engine::HasCurrent()) Engine::Current().loop().Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !state_.destroyed && owner_ && owner_->isLive();
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    if (NeedEngine("Invoke")) Engine::Current().timers().Invoke(*this, method, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (!NeedEngine("InvokeRepeating")) return;
    // Written as a negated test so that NaN is refused too. An interval of 0 is what Invoke passes
    // for a single call.
    if (!(repeatSeconds > 0.0f)) {
        Debug::LogError("InvokeRepeating " + std::string(method) +
                        ": the repeat interval must be above 0");
        return;
    }
    Engine::Current().timers().Invoke(*this, method, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    if (Engine::HasCurrent()) Engine::Current().timers().Cancel(*this);
}

void Component::CancelInvoke(std::string_view method) {
    if (Engine::HasCurrent()) Engine::Current().timers().Cancel(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    return Engine::HasCurrent() && Engine::Current().timers().IsInvoking(*this, method);
}

bool Component::IsInvoking() const {
    return Engine::HasCurrent() && Engine::Current().timers().IsInvoking(*this);
}

// A disabled component on a live object may still start routines, since only the object's activity
// and destruction are checked.
RoutineId Component::StartCoroutine(Routine routine) {
    if (!NeedEngine("StartCoroutine")) return 0;
    if (!owner_ || !owner_->isLive() || state_.destroyed) {
        // A routine on an inactive object would never be stopped by its
        // deactivation; refuse it like a dead one.
        Debug::LogError("Coroutine couldn't be started because " +
                        (owner_ ? "\"" + owner_->name + "\"" : std::string("the component")) +
                        " is not active");
        return 0;
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (Engine::HasCurrent()) Engine::Current().routines().Stop(id);
}

void Component::StopAllCoroutines() {
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(*this);
}

void Component::SendMessage(std::string_view method, Value arg) const {
    if (owner_) owner_->SendMessage(method, arg);
}

// Finds the method through the registered type of the actual object. Its result value is dropped,
// and the returned flag is whatever the registered call reports.
bool Component::CallMethod(std::string_view method, const Value::List& args) {
    const TypeInfo* type = Registry::Get().Of(*this);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) return false;
    Value result;
    return m->call(this, args, result);
}

}  // namespace td
