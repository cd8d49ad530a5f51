/*
 * Fades the on-screen controls according to how the player is driving. Start caches each control
 * with its image and label. Update first decides between hidden and shown from the press count and
 * the driving inputs, then moves one shared visibility towards that state and multiplies it into
 * the alphas.
 */
#include "platform/vehicle/driving_controls_display.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

// The thresholds keep a resting stick or trigger with slight drift from counting as driving.
bool DrivingOnKeysOrPad() {
    constexpr KeyCode keys[] = {KeyCode::Up,    KeyCode::W,    KeyCode::Down,
                                KeyCode::S,     KeyCode::Left, KeyCode::A,
                                KeyCode::Right, KeyCode::D,    KeyCode::Space};
    for (KeyCode k : keys)
        if (Input::GetKey(k)) return true;
    return std::abs(Input::GetGamepadAxis(GamepadAxis::LeftX)) > 0.2f ||
           Input::GetGamepadAxis(GamepadAxis::RightTrigger) > 0.1f ||
           Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > 0.1f ||
           Input::GetGamepadButton(GamepadButton::South);
}

}  // namespace

void DrivingControlsDisplay::Start() {
    controls_.clear();
    for (KVD_UIController* c : gameObject().GetComponentsInChildren<KVD_UIController>(true)) {
        Control entry;
        entry.control = c;
        entry.image = c->GetComponent<Image>();
        // With several graphics under a control, the last one that is not its own image becomes
        // the label.
        for (Graphic* g : c->gameObject().GetComponentsInChildren<Graphic>(true))
            if (g != entry.image.get()) entry.label = g;
        controls_.push_back(entry);
    }
}

void DrivingControlsDisplay::Update() {
    // Unscaled time lets the fade go on while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    const auto* events = Engine::Current().GetSystem<EventSystem>();
    const int presses = events ? events->pressCount() : 0;
    // The stored count starts at -1, so the first Update lands here too and begins with the
    // controls shown.
    if (presses != lastPressCount_) {  // a touch or a mouse press: show them
        lastPressCount_ = presses;
        keySeconds_ = 0.0f;
        hidden_ = false;
    } else if (DrivingOnKeysOrPad()) {
        // Releasing the keys pauses this count without clearing it, so separate stretches of
        // driving add up until a press.
        keySeconds_ += dt;
        if (keySeconds_ >= hideAfterSeconds) hidden_ = true;
    }
    // A fade time of zero crosses the whole range in one frame; at 0.4 s, a 0.02 s frame moves
    // visibility by 0.05.
    const float step = fadeSeconds > 0.0f ? dt / fadeSeconds : 1.0f;
    visibility = std::clamp(visibility + (hidden_ ? -step : step), 0.0f, 1.0f);

    for (const Control& c : controls_) {
        if (!c.control) continue;
        if (c.image) {
            // With the default alphas, an input of 0.5 gives 0.35 + 0.4 * 0.5 = 0.55.
            const float lit = c.control->interactable
                                  ? idleAlpha + (pressedAlpha - idleAlpha) * c.control->input
                                  : disabledAlpha;
            c.image->color.a = lit * visibility;
        }
        if (c.label) c.label->color.a = visibility;
    }
}

TD_REGISTER_COMPONENT(DrivingControlsDisplay) {
    type.Field("idleAlpha", &DrivingControlsDisplay::idleAlpha);
    type.Field("pressedAlpha", &DrivingControlsDisplay::pressedAlpha);
    type.Field("disabledAlpha", &DrivingControlsDisplay::disabledAlpha);
    type.Field("hideAfterSeconds", &DrivingControlsDisplay::hideAfterSeconds);
    type.Field("visibility", &DrivingControlsDisplay::visibility);
}

}  // namespace td
