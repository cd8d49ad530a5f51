#pragma once
// SteeringWheelControl: the on-screen steering wheel of the steering-wheel
// control type. A finger, or on a computer the mouse, presses the wheel and
// drags sideways to turn it: `dragRange` canvas units either way is full
// lock. Let go, it turns back to centre. Its steering goes to the driver
// input (DriverInput::SetAnalogSteer) while the control type is the wheel;
// the wheel shows only then.
//
// The component sits on an element without a graphic that stays active; its
// child `wheel` is what a pointer presses and what turns.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"

namespace td {

class Scene;

class SteeringWheelControl : public Component, public IPointerHandler {
  public:
    Ref<GameObject> wheel;
    float dragRange = 110.0f;      // canvas units to full lock
    float maxAngle = 135.0f;       // degrees the wheel turns at full lock
    float returnPerSecond = 3.0f;  // back to centre once let go (real time)
    float steer = 0.0f;            // -1 full left .. 1 full right

    bool held() const { return held_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;

  private:
    bool held_ = false;
    int pointerId_ = 0;
    float downX_ = 0.0f;
    float steerAtDown_ = 0.0f;
    bool drove_ = false;  // steering was handed to the driver input last frame
};

// A wheel (rim, spokes and a top mark, so its turn shows) at `rect` under
// `parent`, with its control; hidden until the control type is the wheel.
SteeringWheelControl& BuildSteeringWheel(Scene& scene, GameObject& parent, const RectDef& rect);

}  // namespace td
