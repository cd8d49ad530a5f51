#pragma once
// The storage and stepping of every running tween. Game code uses tween.h;
// this is its machinery.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace td {

enum class TweenKind : std::uint8_t {
    Move,
    MoveLocal,
    MoveAnchored,
    Scale,
    PunchScale,
    Rotate,
    RotateAround,
    Color,
    Alpha,
    Value,
};

// Which property of an object a tween writes; two tweens on one channel of
// one object would fight, so the newer replaces the older.
enum class TweenChannel : std::uint8_t { None, Position, Scale, Rotation, Color };

struct TweenSlot {
    std::uint32_t generation = 1;
    bool active = false;
    bool started = false;   // delay over, start value read
    bool fromMode = false;  // start value fixed at creation
    bool reversed = false;  // on the way back of a ping-pong
    bool ignoreTimeScale = false;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::Default;
    LoopType loop = LoopType::None;
    int passesLeft = 1;  // -1: forever
    std::uint64_t bornPass = 0;
    GameObject* target = nullptr;
    Vec4 from{0.0f};
    Vec4 to{0.0f};
    Quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};
    Quat qTo{1.0f, 0.0f, 0.0f, 0.0f};
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

class TweenPool {
  public:
    // The current engine's tweens (a service: each engine starts and ends
    // with none). With no engine, a pool that is emptied on every call: a
    // tween made there is dropped at the next tween call.
    static TweenPool& Get();

    TweenPool();

    // A fresh slot for a tween of `kind` on `target` (may be null for value
    // tweens). Replaces the tween on the same channel of the same object and
    // hands it back in `replaced` (inactive by then) so "from" tweens can
    // inherit its resting value.
    TweenHandle Create(TweenKind kind, GameObject* target, TweenSlot* replaced = nullptr);
    TweenSlot* Resolve(TweenHandle handle);
    void Free(std::uint32_t index);

    void CancelAll(const GameObject* target);
    void CancelEverything();
    bool IsTweening(const GameObject* target) const;
    // The running tween on one channel of `target`, or null: what a preset
    // asked for (tools and tests read it; nothing writes through it).
    const TweenSlot* Find(const GameObject* target, TweenChannel channel) const;
    int activeCount() const { return active_; }

    void Update(float deltaTime, float unscaledDeltaTime);

  private:
    // Writes the value for eased progress `p` into the target.
    static void Apply(TweenSlot& s, float p);
    static void ReadStart(TweenSlot& s);
    // Plays `dt` seconds of slot `index`; false when it has finished.
    bool Step(std::uint32_t index, float dt);

    std::vector<TweenSlot> slots_;
    std::vector<std::uint32_t> free_;
    int active_ = 0;
    std::uint64_t pass_ = 1;
    bool updating_ = false;
};

TweenChannel ChannelOf(TweenKind kind);

}  // namespace td
