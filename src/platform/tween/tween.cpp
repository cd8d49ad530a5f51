/*
 * Turns calls such as Move or PunchScale into slots of one shared TweenPool, and lets the returned
 * handle adjust its slot afterwards. Every creator goes through Make, which also reports the tween
 * that the new one replaced, and then fills in the values for its kind. The "from" creators use
 * that report to find the true resting value and put the object at its start at once. Progress
 * over time comes from Tweens::Update, which hands both frame times to the pool.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_anchor.h"
#include "platform/tween/tween_pool.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace td {
namespace {

TweenPool& Pool() {
    return TweenPool::Get();
}

struct Made {
    TweenHandle handle;
    TweenSlot* slot;
    TweenSlot replaced;  // active when it replaced a tween on the same property
};

// Creates the slot and keeps a copy of any replaced tween in the result, so that creators can
// still read its values. A negative duration becomes 0. A null target is allowed and gets no
// anchor.
Made Make(TweenKind kind, GameObject* target, float seconds) {
    if (target) TweenAnchor::EnsureOn(*target);
    TweenPool& pool = Pool();
    Made m;
    m.handle = pool.Create(kind, target, &m.replaced);
    m.slot = pool.Resolve(m.handle);
    m.slot->duration = std::max(seconds, 0.0f);
    return m;
}

// The value a "from" tween returns to: where a replaced "from" tween of the
// same kind was going, else the current one.
Vec4 RestValue(const Made& m, Vec4 current) {
    const TweenSlot& r = m.replaced;
    // Say an object rests at x = 0 and a "from" tween started at -100 has brought it to -40 when
    // the same call comes again. The replaced tween's end, 0, is used; taking the current -40
    // would leave the object there for good. The kinds must match because a world position and a
    // local one are not interchangeable.
    if (r.active && r.fromMode && r.kind == m.slot->kind) return r.to;
    return current;
}

// The caller reads `current` before this runs, so it holds the value from before the jump. The
// jump happens right away rather than on the first update, so the object does not show at its
// resting place first, even with a delay.
TweenHandle MakeFrom(TweenKind kind, GameObject& object, Vec4 from, Vec4 current, float seconds,
                     void (*jump)(GameObject&, Vec4)) {
    Made m = Make(kind, &object, seconds);
    m.slot->fromMode = true;
    m.slot->from = from;
    m.slot->to = RestValue(m, current);
    jump(object, from);
    return m.handle;
}

// Only the end value is stored; unlike MakeFrom, this neither sets a start value nor touches the
// object.
TweenHandle MakeTo(TweenKind kind, GameObject* object, Vec4 to, float seconds) {
    Made m = Make(kind, object, seconds);
    m.slot->to = to;
    return m.handle;
}

Vec4 V4(Vec3 v) {
    return Vec4(v, 0.0f);
}
Vec4 V4(Vec2 v) {
    return Vec4(v, 0.0f, 0.0f);
}
Vec3 V3(Vec4 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// ---- handle --------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // A handle whose tween is gone resolves to null. The setters then do nothing and still return
    // the handle, so a chain of calls needs no check.
    if (TweenSlot* s = Pool().Resolve(*this)) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // A delay is accepted only until the tween has started; later calls are ignored. Negative
    // delays become 0.
    if (TweenSlot* s = Pool().Resolve(*this); s && !s->started) s->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::SetLoop(LoopType loop, int passes) {
    if (TweenSlot* s = Pool().Resolve(*this)) {
        s->loop = loop;
        // Without a loop there is one pass, whatever `passes` says. With a loop, any negative
        // count is stored as -1, 0 is raised to 1, and 3 stays 3.
        s->passesLeft = loop == LoopType::None ? 1 : (passes < 0 ? -1 : std::max(passes, 1));
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (TweenSlot* s = Pool().Resolve(*this)) s->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> callback) {
    if (TweenSlot* s = Pool().Resolve(*this)) s->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Pool().Resolve(*this) != nullptr;
}

void TweenHandle::Cancel() {
    TweenPool& pool = Pool();
    // Freeing goes by index alone, so the handle must be resolved first to show that it still
    // stands for a live tween.
    if (pool.Resolve(*this)) pool.Free(index_);
}

// ---- creators -------------------------------------------------------------------

TweenHandle Tweens::Move(GameObject& object, Vec3 to, float seconds) {
    return MakeTo(TweenKind::Move, &object, V4(to), seconds);
}

TweenHandle Tweens::MoveFrom(GameObject& object, Vec3 from, float seconds) {
    return MakeFrom(TweenKind::Move, object, V4(from), V4(object.transform().position()), seconds,
                    [](GameObject& o, Vec4 v) { o.transform().SetPosition(V3(v)); });
}

TweenHandle Tweens::MoveLocal(GameObject& object, Vec3 to, float seconds) {
    return MakeTo(TweenKind::MoveLocal, &object, V4(to), seconds);
}

TweenHandle Tweens::MoveLocalFrom(GameObject& object, Vec3 from, float seconds) {
    return MakeFrom(TweenKind::MoveLocal, object, V4(from), V4(object.transform().localPosition),
                    seconds, [](GameObject& o, Vec4 v) { o.transform().localPosition = V3(v); });
}

TweenHandle Tweens::MoveAnchored(RectTransform& rect, Vec2 to, float seconds) {
    return MakeTo(TweenKind::MoveAnchored, &rect.gameObject(), V4(to), seconds);
}

TweenHandle Tweens::MoveAnchoredFrom(RectTransform& rect, Vec2 from, float seconds) {
    return MakeFrom(TweenKind::MoveAnchored, rect.gameObject(), V4(from),
                    V4(rect.anchoredPosition()), seconds, [](GameObject& o, Vec4 v) {
                        // The jump is a plain function pointer, so the lambda cannot capture
                        // `rect` and has to find it again on the object.
                        if (auto* rt = o.GetComponent<RectTransform>())
                            rt->SetAnchoredPosition(Vec2(v.x, v.y));
                    });
}

TweenHandle Tweens::Scale(GameObject& object, Vec3 to, float seconds) {
    return MakeTo(TweenKind::Scale, &object, V4(to), seconds);
}

TweenHandle Tweens::ScaleFrom(GameObject& object, Vec3 from, float seconds) {
    return MakeFrom(TweenKind::Scale, object, V4(from), V4(object.transform().localScale), seconds,
                    [](GameObject& o, Vec4 v) { o.transform().localScale = V3(v); });
}

TweenHandle Tweens::PunchScale(GameObject& object, Vec3 peak, float seconds) {
    Made m = Make(TweenKind::PunchScale, &object, seconds);
    // Punches come in bursts (a combo punches every physics step): keep the
    // scale the interrupted punch was settling back to, not the mid-swing one.
    const bool interrupted = m.replaced.active && m.replaced.kind == TweenKind::PunchScale;
    // A punch keeps its resting scale in `from` and its peak in `to`, the reverse of the other
    // "from" tweens, whose resting value is in `to`. For a rest of 1 and a peak of 1.1, a punch
    // interrupted at 1.07 is followed by one that again settles at 1.
    m.slot->from = interrupted ? m.replaced.from : V4(object.transform().localScale);
    m.slot->to = V4(peak);
    m.slot->fromMode = true;
    // The object is still at its mid-swing scale, so it is put back to rest before the new punch
    // begins.
    if (interrupted) object.transform().localScale = V3(m.slot->from);
    return m.handle;
}

TweenHandle Tweens::Rotate(GameObject& object, Vec3 toDegrees, float seconds) {
    Made m = Make(TweenKind::Rotate, &object, seconds);
    m.slot->qTo = QuatFromEuler(toDegrees);
    return m.handle;
}

TweenHandle Tweens::RotateFrom(GameObject& object, Vec3 fromDegrees, float seconds) {
    Made m = Make(TweenKind::Rotate, &object, seconds);
    const bool inherit =
        m.replaced.active && m.replaced.fromMode && m.replaced.kind == TweenKind::Rotate;
    m.slot->fromMode = true;
    m.slot->qFrom = QuatFromEuler(fromDegrees);
    // The same rule as RestValue, kept apart because rotations are held in the quaternion fields:
    // a repeated call goes on to the old end rotation, not the half-turned one.
    m.slot->qTo = inherit ? m.replaced.qTo : object.transform().localRotation;
    object.transform().localRotation = m.slot->qFrom;
    return m.handle;
}

TweenHandle Tweens::RotateAround(GameObject& object, Vec3 axis, float degrees, float seconds) {
    Made m = Make(TweenKind::RotateAround, &object, seconds);
    const float len = glm::length(axis);
    // The axis is brought to unit length; a zero axis would divide by zero, so the z axis stands
    // in for it.
    const Vec3 unit = len > 0.0f ? axis / len : Vec3(0.0f, 0.0f, 1.0f);
    m.slot->to = Vec4(degrees, 0.0f, 0.0f, 0.0f);
    // This is not a rotation: the quaternion only carries the axis in x, y and z with w at 0,
    // while the angle in degrees travels in to.x.
    m.slot->qTo = Quat(0.0f, unit.x, unit.y, unit.z);
    return m.handle;
}

// The type is written td::Color because plain Color names this method inside the class.
TweenHandle Tweens::Color(GameObject& object, td::Color to, float seconds) {
    return MakeTo(TweenKind::Color, &object, to, seconds);
}

TweenHandle Tweens::Alpha(GameObject& object, float to, float seconds) {
    return MakeTo(TweenKind::Alpha, &object, Vec4(to), seconds);
}

TweenHandle Tweens::Value(GameObject& owner, float from, float to, float seconds,
                          std::function<void(float)> onUpdate) {
    Made m = Make(TweenKind::Value, &owner, seconds);
    m.slot->from = Vec4(from);
    m.slot->to = Vec4(to);
    m.slot->onUpdate = std::move(onUpdate);
    return m.handle;
}

// With no owner there is no object to pass to CancelAll, so stop it through the handle or
// CancelEverything. Whatever the callback captures must live as long as the tween does.
TweenHandle Tweens::Value(float from, float to, float seconds,
                          std::function<void(float)> onUpdate) {
    Made m = Make(TweenKind::Value, nullptr, seconds);
    m.slot->from = Vec4(from);
    m.slot->to = Vec4(to);
    m.slot->onUpdate = std::move(onUpdate);
    return m.handle;
}

void Tweens::CancelAll(GameObject& object) {
    Pool().CancelAll(&object);
}
void Tweens::CancelEverything() {
    Pool().CancelEverything();
}
bool Tweens::IsTweening(const GameObject& object) {
    return Pool().IsTweening(&object);
}
int Tweens::activeCount() {
    return Pool().activeCount();
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    Pool().Update(deltaTime, unscaledDeltaTime);
}

}  // namespace td
