#pragma once
// KVD_UIController: one on-screen driving control (gas, brake, handbrake,
// left, right). A press sets `pressing`, a release clears it; `input` follows
// it smoothly in real time so a tap is a short, soft press. A game hears of
// every press through a component on the control's object that implements
// IDrivingControlHandler (the first-play tutorial does): it runs after
// `pressing` is set, for presses by pointer and by name alike.
//
// A control that is not `interactable` drives nothing (its input stays 0),
// but its presses still set `pressing` and reach the handlers: a tutorial
// that disables the steering still hears a press on it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"
#include "platform/ui/pointer.h"

namespace td {

enum class ButtonType { gas = 0, brake = 1, handBrake = 2, leftBtn = 3, rightBtn = 4 };

class KVD_UIController;

class IDrivingControlHandler {
  public:
    virtual ~IDrivingControlHandler() = default;
    virtual void OnDrivingControlPressed(KVD_UIController& control) = 0;
};

class KVD_UIController : public Component, public IPointerHandler {
  public:
    ButtonType _buttonType = ButtonType::gas;
    bool pressing = false;
    bool interactable = true;  // false: the control gives no input
    float input = 0.0f;        // 0..1
    float sensitivity = 8.0f;  // per second towards pressed or released

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // Same, without an event: scenarios and bindings call these by name.
    void PressDown() { OnPointerDown(PointerEvent{}); }
    void PressUp() { OnPointerUp(PointerEvent{}); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Live controls, in the order they came alive.
    static LiveList<KVD_UIController>::Walk All() { return LiveList<KVD_UIController>::All(); }
    // The strongest input of the live controls of one type, 0 when none.
    static float InputOf(ButtonType type);

  private:
    LiveList<KVD_UIController>::Link live_;  // while enabled
};

}  // namespace td
