#pragma once
// Tweens: timed animations of an object's position, scale, rotation or
// colour, or of a plain value handed to a callback.
//
//   Tweens::ScaleFrom(button, Vec3(0, 0, 1), 0.5f).SetEase(Ease::Spring).SetDelay(2.5f);
//   Tweens::Value(owner, 0.0f, 1.0f, 5.0f, [this](float v) { SetVolume(v); });
//
// Rules, written once here:
//  - A "to" tween reads its start value when its delay is over; a "from"
//    tween jumps to its start value at once (and stays there through the
//    delay) and animates back to the value the object had when it was made.
//  - One animated property per object: a new position, scale, rotation or
//    colour tween replaces the one running on the same property of the same
//    object. A new "from" tween that replaces a "from" tween returns the
//    object to where the replaced one was taking it, so replaying an
//    entrance mid-way never leaves an element out of place.
//  - Tweens advance in the tweens slot of the frame, by the scaled frame time
//    or, with SetIgnoreTimeScale, by the unscaled one. A tween made during
//    the tween pass starts moving in the next one.
//  - A tween dies with its object. Cancelling leaves the object where it is
//    and runs no completion callback.
//  - Tweens live in a pool: once it has grown to the game's peak, starting,
//    running and finishing tweens allocates nothing (a callback's own
//    captures aside).

#include <cstdint>
#include <functional>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace td {

class GameObject;
class RectTransform;

enum class LoopType { None, Loop, PingPong };

// A reference to a tween; stays safe to use after the tween has ended (the
// setters then do nothing).
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(std::uint32_t index, std::uint32_t generation)
        : index_(index), generation_(generation) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `passes` counts plays of the curve, each way of a ping-pong counting
    // one; -1 repeats until cancelled. LoopType::None plays once.
    TweenHandle& SetLoop(LoopType loop, int passes = -1);
    TweenHandle& SetLoopPingPong(int passes = -1) { return SetLoop(LoopType::PingPong, passes); }
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& SetOnComplete(std::function<void()> callback);

    bool IsActive() const;
    void Cancel();
    bool valid() const { return generation_ != 0; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }

  private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: no tween
};

class Tweens {
  public:
    // World position (for interface elements: canvas coordinates).
    static TweenHandle Move(GameObject& object, Vec3 to, float seconds);
    static TweenHandle MoveFrom(GameObject& object, Vec3 from, float seconds);
    static TweenHandle MoveLocal(GameObject& object, Vec3 to, float seconds);
    static TweenHandle MoveLocalFrom(GameObject& object, Vec3 from, float seconds);
    static TweenHandle MoveAnchored(RectTransform& rect, Vec2 to, float seconds);
    static TweenHandle MoveAnchoredFrom(RectTransform& rect, Vec2 from, float seconds);

    static TweenHandle Scale(GameObject& object, Vec3 to, float seconds);
    static TweenHandle ScaleFrom(GameObject& object, Vec3 from, float seconds);
    // The local scale swings towards `peak` and settles back where it was. A
    // punch on an object that is still punching keeps the scale it rests at.
    static TweenHandle PunchScale(GameObject& object, Vec3 peak, float seconds);

    // Local rotation, from or to Euler angles in degrees, along the shortest
    // way between the two orientations.
    static TweenHandle Rotate(GameObject& object, Vec3 toDegrees, float seconds);
    static TweenHandle RotateFrom(GameObject& object, Vec3 fromDegrees, float seconds);
    // Turns by `degrees` about a local axis; whole turns included (spinners).
    static TweenHandle RotateAround(GameObject& object, Vec3 axis, float degrees, float seconds);

    // Colour or opacity of every graphic (image, text) on the object.
    static TweenHandle Color(GameObject& object, td::Color to, float seconds);
    static TweenHandle Alpha(GameObject& object, float to, float seconds);

    // A number from `from` to `to`, handed to `onUpdate` every frame. With an
    // owner the tween dies with it; prefer that when the callback reaches
    // into a scene.
    static TweenHandle Value(GameObject& owner, float from, float to, float seconds,
                             std::function<void(float)> onUpdate);
    static TweenHandle Value(float from, float to, float seconds,
                             std::function<void(float)> onUpdate);

    static void Cancel(TweenHandle handle) { handle.Cancel(); }
    static void CancelAll(GameObject& object);  // stop every tween on the object
    static void CancelEverything();
    static bool IsTweening(const GameObject& object);
    static int activeCount();

    // Advances every tween; the tween system calls it once a frame.
    static void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace td
