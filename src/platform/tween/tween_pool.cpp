/*
 * Keeps tweens in a vector of slots that are reused, not erased, and turns frame time into values
 * written to their targets. Create ends a tween on the same channel of the same object, then takes
 * a free slot or appends one. Update walks the slots and Step plays each: delay first, then
 * ReadStart unless the start is fixed, then eased values through Apply until the passes run out
 * and Free takes the slot back. Appending can move every slot, so no TweenSlot pointer or
 * reference may be kept across Create or a callback.
 */
#include "platform/tween/tween_pool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace td {
namespace {

constexpr size_t kInitialSlots = 256;
// Frame times summed in floats fall short of round numbers (sixty frames of
// 1/60 s make 0.99999 s); a delay or pass this close to its end is over.
constexpr float kEndSlack = 1e-4f;

Vec3 Xyz(Vec4 v) {
    return {v.x, v.y, v.z};
}

// Visits only the object's own components, not those of its children; the cast also accepts
// classes derived from Graphic.
template <class Fn>
void ForEachGraphic(GameObject& object, Fn fn) {
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) fn(*g);
}

}  // namespace

// Kinds that write the same property must share a channel, since Create uses it to decide what to
// replace: a MoveLocal ends a running Move. None opts out, so one object can own several Value
// tweens at once.
TweenChannel ChannelOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::MoveLocal:
        case TweenKind::MoveAnchored:
            return TweenChannel::Position;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            return TweenChannel::Scale;
        case TweenKind::Rotate:
        case TweenKind::RotateAround:
            return TweenChannel::Rotation;
        case TweenKind::Color:
        case TweenKind::Alpha:
            return TweenChannel::Color;
        case TweenKind::Value:
            return TweenChannel::None;
    }
    return TweenChannel::None;
}

TweenPool& TweenPool::Get() {
    if (TweenPool* pool = Engine::CurrentService<TweenPool>()) return *pool;
    // Never destroyed: objects torn down during static destruction may still
    // cancel their tweens.
    static TweenPool* idle = new TweenPool();
    idle->CancelEverything();
    return *idle;
}

TweenPool::TweenPool() {
    // Only capacity is reserved; slots_ stays empty until Create appends, so Update does not walk
    // unused entries.
    slots_.reserve(kInitialSlots);
    free_.reserve(kInitialSlots);
}

TweenHandle TweenPool::Create(TweenKind kind, GameObject* target, TweenSlot* replaced) {
    const TweenChannel channel = ChannelOf(kind);
    // Cleared first so that the caller can test replaced->active afterwards: it becomes true only
    // if a running tween was copied in.
    if (replaced) replaced->active = false;
    if (target && channel != TweenChannel::None) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            TweenSlot& s = slots_[i];
            if (!s.active || s.target != target || ChannelOf(s.kind) != channel) continue;
            // The copy must come before Free, which drops the target and both callbacks.
            if (replaced) *replaced = s;  // the last one wins; there is at most one
            Free(i);
        }
    }
    std::uint32_t index;
    if (!free_.empty()) {
        // The slot freed last is taken first, so a replacement normally lands in the slot of the
        // tween it replaced, told apart only by the generation.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenSlot& s = slots_[index];
    // The generation is the one field not reset here: Free has already advanced it for a reused
    // slot, and resetting it would bring old handles back to life.
    const std::uint32_t generation = s.generation;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.active = true;
    s.started = false;
    s.fromMode = false;
    s.reversed = false;
    s.ignoreTimeScale = false;
    s.kind = kind;
    s.ease = Ease::Default;
    s.loop = LoopType::None;
    s.passesLeft = 1;
    // Update raises pass_ before it steps anything, so 0 never equals a running pass and a tween
    // made between passes moves in the next one. One made by a callback carries the current number
    // and is skipped.
    s.bornPass = updating_ ? pass_ : 0;
    s.target = target;
    s.from = s.to = Vec4(0.0f);
    s.qFrom = s.qTo = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    s.duration = s.delay = s.elapsed = 0.0f;
    ++active_;
    return TweenHandle(index, generation);
}

TweenSlot* TweenPool::Resolve(TweenHandle handle) {
    if (!handle.valid() || handle.index() >= slots_.size()) return nullptr;
    TweenSlot& s = slots_[handle.index()];
    return s.active && s.generation == handle.generation() ? &s : nullptr;
}

// Ignoring inactive slots keeps an index from entering free_ twice, which would give two tweens
// one slot, and lets CancelEverything call this on every slot.
void TweenPool::Free(std::uint32_t index) {
    TweenSlot& s = slots_[index];
    if (!s.active) return;
    s.active = false;
    // Generation 0 means "no tween" in a handle; skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    s.target = nullptr;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    free_.push_back(index);
    --active_;
}

// Value tweens are matched through their owner as well. A null target would match every active
// tween that has none.
void TweenPool::CancelAll(const GameObject* target) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].target == target) Free(i);
}

void TweenPool::CancelEverything() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) Free(i);
}

// A tween still waiting out its delay is active, so it counts.
bool TweenPool::IsTweening(const GameObject* target) const {
    for (const TweenSlot& s : slots_)
        if (s.active && s.target == target) return true;
    return false;
}

const TweenSlot* TweenPool::Find(const GameObject* target, TweenChannel channel) const {
    for (const TweenSlot& s : slots_)
        if (s.active && s.target == target && ChannelOf(s.kind) == channel) return &s;
    return nullptr;
}

void TweenPool::ReadStart(TweenSlot& s) {
    if (!s.target) return;
    Transform& t = s.target->transform();
    switch (s.kind) {
        case TweenKind::Move:
            s.from = Vec4(t.position(), 0.0f);
            break;
        case TweenKind::MoveLocal:
            s.from = Vec4(t.localPosition, 0.0f);
            break;
        case TweenKind::MoveAnchored:
            if (auto* rt = s.target->GetComponent<RectTransform>())
                s.from = Vec4(rt->anchoredPosition(), 0.0f, 0.0f);
            break;
        case TweenKind::Scale:
            s.from = Vec4(t.localScale, 0.0f);
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateAround:
            s.qFrom = t.localRotation;
            break;
        case TweenKind::Color:
        case TweenKind::Alpha: {
            bool first = true;
            // The first graphic supplies the start value for all of them, so graphics that began
            // with different colours take on the same one. With no graphic, from keeps its earlier
            // value.
            ForEachGraphic(*s.target, [&](Graphic& g) {
                if (!first) return;
                first = false;
                s.from = s.kind == TweenKind::Alpha ? Vec4(g.color.a) : g.color;
            });
            break;
        }
        case TweenKind::PunchScale:
        case TweenKind::Value:
            break;  // both fixed at creation
    }
}

// p is not clamped here, so an ease that leaves the range 0 to 1 carries the value past from or
// to.
void TweenPool::Apply(TweenSlot& s, float p) {
    const Vec4 v = s.from + (s.to - s.from) * p;
    if (s.kind == TweenKind::Value) {
        if (s.onUpdate) s.onUpdate(v.x);
        return;
    }
    if (!s.target) return;
    Transform& t = s.target->transform();
    switch (s.kind) {
        case TweenKind::Move:
            t.SetPosition(Xyz(v));
            break;
        case TweenKind::MoveLocal:
            t.localPosition = Xyz(v);
            break;
        case TweenKind::MoveAnchored:
            if (auto* rt = s.target->GetComponent<RectTransform>())
                rt->SetAnchoredPosition(Vec2(v.x, v.y));
            break;
        case TweenKind::Scale:
            t.localScale = Xyz(v);
            break;
        case TweenKind::PunchScale:
            // from holds the resting scale, to the peak; p is already eased.
            t.localScale = Xyz(s.from + (s.to - s.from) * PunchCurve(p));
            break;
        case TweenKind::Rotate:
            t.localRotation = glm::slerp(s.qFrom, s.qTo, p);
            break;
        // The angle is scaled instead of the end orientation, because a slerp between orientations
        // cannot express whole turns: 720 degrees at p = 0.25 gives 180.
        case TweenKind::RotateAround:
            // to.x: degrees, qTo: the axis packed as a quaternion's vector part
            t.localRotation = s.qFrom * glm::angleAxis(glm::radians(s.to.x * p),
                                                       glm::vec3(s.qTo.x, s.qTo.y, s.qTo.z));
            break;
        case TweenKind::Color:
            ForEachGraphic(*s.target, [&](Graphic& g) { g.color = v; });
            break;
        case TweenKind::Alpha:
            ForEachGraphic(*s.target, [&](Graphic& g) { g.color.a = v.x; });
            break;
        case TweenKind::Value:
            break;
    }
}

bool TweenPool::Step(std::uint32_t index, float dt) {
    {
        TweenSlot& s = slots_[index];
        if (!s.started) {
            s.delay -= dt;
            if (s.delay > kEndSlack) return true;
            // With 0.010 s of delay left and a 0.016 s frame, delay becomes -0.006 and the tween
            // plays 0.006 s at once. With no delay the whole frame is kept.
            dt = std::max(-s.delay, 0.0f);  // what is left of this frame after the delay
            s.delay = 0.0f;
            s.started = true;
            if (!s.fromMode) ReadStart(s);
        }
        s.elapsed += dt;
    }
    // A pass ends when elapsed reaches the duration. Callbacks (onUpdate,
    // onComplete) may start, cancel or reuse tweens and grow the pool, so
    // the slot is looked up again after each.
    const std::uint32_t generation = slots_[index].generation;
    for (;;) {
        TweenSlot& s = slots_[index];
        const bool passDone = s.duration <= 0.0f || s.elapsed >= s.duration - kEndSlack;
        // Forced to exactly 1 at the end, so the last value written does not depend on how the
        // frame times added up.
        const float t = passDone ? 1.0f : s.elapsed / s.duration;
        const float p = EvaluateEase(s.ease, s.reversed ? 1.0f - t : t);
        // A punch ignores reversed and plays its curve forwards on each pass.
        Apply(s, s.kind == TweenKind::PunchScale ? EvaluateEase(s.ease, t) : p);
        TweenSlot& after = slots_[index];
        if (!after.active || after.generation != generation) return false;
        if (!passDone) return true;
        // A count of -1 fails the test and is never lowered, which is what makes a loop endless.
        if (after.passesLeft > 0) --after.passesLeft;
        if (after.passesLeft == 0 || after.loop == LoopType::None) {
            // Moved out because Free clears the callback. Freeing first also means that the
            // callback sees this tween as ended and can start another on the same object.
            std::function<void()> done = std::move(after.onComplete);
            Free(index);
            if (done) done();
            return false;
        }
        // Time beyond the end goes into the next pass: 1.3 s on a 0.5 s loop leaves 0.8, then 0.3,
        // so two passes end in this frame and the third is drawn at 0.3 s.
        after.elapsed =
            after.duration <= 0.0f ? 0.0f : std::max(after.elapsed - after.duration, 0.0f);
        if (after.loop == LoopType::PingPong) after.reversed = !after.reversed;
        // A zero-length loop plays one pass a frame, never an endless spin.
        if (after.duration <= 0.0f || after.elapsed <= 0.0f) {
            // With no time left over, the next pass still shows its first value now: a Loop jumps
            // back to its start, while a ping-pong turning round stays at its end.
            if (after.elapsed <= 0.0f && after.duration > 0.0f) {
                Apply(after, EvaluateEase(after.ease, after.reversed ? 1.0f : 0.0f));
            }
            return true;
        }
    }
}

void TweenPool::Update(float deltaTime, float unscaledDeltaTime) {
    ++pass_;
    updating_ = true;
    // Slots made during this pass are left for the next one; index-based so
    // that growth of the pool inside a callback is safe.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        TweenSlot& s = slots_[i];
        if (!s.active || s.bornPass == pass_) continue;
        Step(i, s.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
}

}  // namespace td
