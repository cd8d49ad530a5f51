/*
 * Turns presses on on-screen controls into smoothed inputs from 0 to 1. Pointer events set or
 * clear the pressed flag, and Update moves input towards it. InputOf reads the strongest value of
 * a button type from the list that OnEnable joins and OnDisable leaves.
 */
#include "platform/vehicle/kvd_ui_controller.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace td {

void KVD_UIController::OnPointerDown(const PointerEvent&) {
    pressing = true;
    const auto& components = gameObject().components();
    // By index: a handler may add components to the object.
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* handler = dynamic_cast<IDrivingControlHandler*>(components[i].get()))
            if (!components[i]->engineState().destroyed) handler->OnDrivingControlPressed(*this);
}

void KVD_UIController::OnPointerUp(const PointerEvent&) {
    pressing = false;
}

void KVD_UIController::Update() {
    // Real time: the controls answer even while the game is paused.
    const float target = pressing && interactable ? 1.0f : 0.0f;
    const float step = sensitivity * Time::unscaledDeltaTime();
    // Moves by at most one step and never overshoots: at sensitivity 8 and a 0.05 s frame, 0 goes
    // to 0.4, 0.8, then 1.
    input = std::clamp(input + std::clamp(target - input, -step, step), 0.0f, 1.0f);
}

void KVD_UIController::OnEnable() {
    live_.Join(this);
}

void KVD_UIController::OnDisable() {
    live_.Leave();
    // Without this, a press held while disabling would still count on enabling again.
    pressing = false;
    input = 0.0f;
}

// A pressed control counts as at least 0.35, so a press works before input has risen: 0.1 reads as
// 0.35 while pressed and as 0.1 after release.
float KVD_UIController::InputOf(ButtonType type) {
    float best = 0.0f;
    for (const KVD_UIController* c : All())
        if (c->_buttonType == type && c->interactable)
            best = std::max(best, c->pressing ? std::max(c->input, 0.35f) : c->input);
    return best;
}

TD_REGISTER_COMPONENT(KVD_UIController) {
    type.Field("_buttonType", &KVD_UIController::_buttonType);
    type.Field("pressing", &KVD_UIController::pressing);
    type.Field("interactable", &KVD_UIController::interactable);
    type.Field("input", &KVD_UIController::input);
    type.Field("sensitivity", &KVD_UIController::sensitivity);
    type.Method("OnPointerDown", &KVD_UIController::PressDown);
    type.Method("OnPointerUp", &KVD_UIController::PressUp);
}

}  // namespace td
