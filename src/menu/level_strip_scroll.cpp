/*
 * Turns wheel, key, focus and drag input into horizontal steps that all go through ScrollBy, which
 * clamps them to the strip. Update handles the drag last because that part returns early.
 */
#include "menu/level_strip_scroll.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"

namespace td {
namespace {

constexpr int kMouse = 0;

// Climbs from the object through its parents. The root itself counts as under it, and null gives
// false.
bool IsUnder(const GameObject* object, const GameObject& root) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

void LevelStripScroll::ScrollBy(float dx) {
    Transform* strip = content.get();
    if (!strip) return;
    Vec3 position = strip->localPosition;
    // With 30 levels 380 apart, x stays within -11400 to 0. Neither factor may be negative, as
    // clamp needs its low bound below or equal to its high one.
    position.x = std::clamp(position.x + dx, -spacing * static_cast<float>(levelCount), 0.0f);
    strip->localPosition = position;
}

void LevelStripScroll::KeepInView(const Button& button) {
    const float offset = button.transform().position().x - transform().position().x;
    // Scrolls just far enough to reach the edge: a button 500 right of the middle moves the strip
    // by 440 - 500 = -60.
    if (offset > kViewHalfWidth) ScrollBy(kViewHalfWidth - offset);
    if (offset < -kViewHalfWidth) ScrollBy(-kViewHalfWidth - offset);
}

void LevelStripScroll::Update() {
    if (const float wheel = Input::mouseScrollDelta(); wheel != 0.0f) ScrollBy(wheel * kWheelStep);
    // An active navigator takes over the arrows, so the strip must not also step by a whole
    // button.
    if (FocusNavigator* navigator = FocusNavigator::Active()) {
        // The arrows move the focus; the strip keeps the focused button in view.
        if (Button* focused = navigator->focused(); focused && navigator->ringVisible())
            if (IsUnder(&focused->gameObject(), gameObject())) KeepInView(*focused);
    } else {
        if (Input::GetKeyDown(KeyCode::Right) ||
            Input::GetGamepadButtonDown(GamepadButton::DPadRight))
            ScrollBy(-spacing);
        if (Input::GetKeyDown(KeyCode::Left) ||
            Input::GetGamepadButtonDown(GamepadButton::DPadLeft))
            ScrollBy(spacing);
    }

    EventSystem* events = Engine::Current().GetSystem<EventSystem>();
    if (!events || !events->IsPointerDown(kMouse)) {
        dragging_ = false;
        return;
    }
    const float x = events->pointerPosition(kMouse).x;
    // The first frame of a drag only records the pointer's x, otherwise the strip would jump by
    // the distance from the previous drag's end. A press that began elsewhere never starts one.
    if (!dragging_) {
        dragging_ = IsUnder(events->pressedObject(kMouse), gameObject());
        lastPointerX_ = x;
        return;
    }
    ScrollBy(x - lastPointerX_);
    lastPointerX_ = x;
}

TD_REGISTER_COMPONENT(LevelStripScroll) {
    type.Field("content", &LevelStripScroll::content);
    type.Field("levelCount", &LevelStripScroll::levelCount);
    type.Field("spacing", &LevelStripScroll::spacing);
    type.Method("ScrollBy", &LevelStripScroll::ScrollBy);
}

}  // namespace td
