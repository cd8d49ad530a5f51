/*
 * Holds the steps of a sprite button check, which callers run in order: read the pointer, release
 * the held button, then begin a new press. The caller owns all state between checks, both the
 * SpritePressState and the `wasDown` flag.
 */
#include "menu/widgets/sprite_button_press.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace td {

PrimaryPointer ReadPrimaryPointer(bool& wasDown) {
    PrimaryPointer out;
    EventSystem* events =
        Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
    // `wasDown` stays as it was here, so a check without an event system reports no press or
    // release.
    if (!events) return out;
    constexpr int kPrimary = 0;
    const bool down = events->IsPointerDown(kPrimary);
    // Both edges compare against the previous check, so they must be computed before `wasDown` is
    // overwritten. A pointer held over three checks reports `pressedNow` only in the first.
    out.pressedNow = down && !wasDown;
    out.releasedNow = !down && wasDown;
    wasDown = down;
    if (BoxCollider2D* c = Physics2D::OverlapPoint(events->pointerPosition(kPrimary)))
        out.hit = &c->gameObject();
    return out;
}

void ReleaseHeld(SpritePressState& state, const PrimaryPointer& pointer) {
    if (!pointer.releasedNow) return;
    // Cleared even when the held object is gone; otherwise BeginPress would refuse every later
    // press.
    state.buttonState = false;
    GameObject* held = state.currentButton.get();
    state.currentButton.Reset();
    if (!held) return;
    if (Graphic* sprite = held->GetComponent<Graphic>()) {
        sprite->color = state.defaultColor;
    } else {
        held->transform().localScale = state.defaultScale;
    }
}

bool BeginPress(SpritePressState& state, const PrimaryPointer& pointer, GameObject& hit) {
    if (!pointer.pressedNow || state.buttonState) return false;
    state.buttonState = true;
    state.currentButton = hit;
    if (Graphic* sprite = hit.GetComponent<Graphic>()) {
        sprite->color = state.clickColor;
    } else {
        // Measured at each press because one state serves buttons of different sizes: a scale of 2
        // grows to 2.1 and returns to 2.
        state.defaultScale = hit.transform().localScale;
        state.clickScale = state.defaultScale + Vec3(kSpriteClickGrowth);
        hit.transform().localScale = state.clickScale;
    }
    return true;
}

}  // namespace td
