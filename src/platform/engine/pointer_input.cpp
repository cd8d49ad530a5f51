/*
 * Turns pointer events, which may arrive at any moment, into a state that holds still between
 * latches. The Set functions write only the fed side; Latch moves it to the current side and keeps
 * the former values, and the getters compare the two to tell presses, releases and motion. A press
 * is also remembered on its own until the next Latch, so one that ends before then is still seen.
 */
#include "platform/engine/pointer_input.h"

#include <array>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"

namespace td {
namespace {

constexpr int kButtons = PointerInput::kMouseButtons;
constexpr int kTouches = PointerInput::kMaxTouches;

// The fed fields hold the newest event and the others what the last two latches saw. A slot
// belongs to one finger until a latch finds it up twice running.
struct TouchSlot {
    bool used = false;
    int id = 0;
    long long began = 0;  // order of the press, for the touch list
    bool fedDown = false;
    bool pressed = false;  // went down since the last latch
    Vec2 fedPosition{0.0f};
    bool down = false, wasDown = false;
    Vec2 position{0.0f}, previous{0.0f};
};

struct PointerState {
    Vec2 fedMouse{0.0f};
    Vec2 mouse{0.0f}, mouseBefore{0.0f};
    std::array<bool, kButtons> fedButtons{}, pressedButtons{}, buttons{}, buttonsBefore{};
    std::array<TouchSlot, kTouches> slots{};
    std::array<int, kTouches> order{};  // slots of this frame's touches, oldest press first
    int touchCount = 0;
    long long presses = 0;
};

// The current engine's state (a service); with no engine a scratch state
// reset on every call.
PointerState& State() {
    if (PointerState* state = Engine::CurrentService<PointerState>()) return *state;
    static PointerState idle;
    // Wiped on each call so that nothing fed without an engine is remembered.
    idle = PointerState{};
    return idle;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}

}  // namespace

Vec2 PointerInput::mousePosition() {
    return State().mouse;
}
bool PointerInput::GetMouseButton(int button) {
    return ValidButton(button) && State().buttons[button];
}
bool PointerInput::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().buttons[button] && !State().buttonsBefore[button];
}
bool PointerInput::GetMouseButtonUp(int button) {
    return ValidButton(button) && !State().buttons[button] && State().buttonsBefore[button];
}

float PointerInput::GetAxis(std::string_view name) {
    const PointerState& s = State();
    // Motion between the last two latches: x going from 100 to 130 gives 30 times kAxisPerUnit.
    if (name == "Mouse X") return (s.mouse.x - s.mouseBefore.x) * kAxisPerUnit;
    if (name == "Mouse Y") return (s.mouse.y - s.mouseBefore.y) * kAxisPerUnit;
    if (name == "Mouse ScrollWheel") return Input::mouseScrollDelta() * kAxisPerNotch;
    return 0.0f;
}

int PointerInput::touchCount() {
    return State().touchCount;
}

Touch PointerInput::GetTouch(int index) {
    const PointerState& s = State();
    if (index < 0 || index >= s.touchCount) return Touch{};
    const TouchSlot& slot = s.slots[s.order[index]];
    Touch t;
    t.fingerId = slot.id;
    t.position = slot.position;
    t.deltaPosition = slot.position - slot.previous;
    // A listed touch that is up was down at the latch before, since Latch drops slots that are up
    // in both.
    if (!slot.down)
        t.phase = TouchPhase::Ended;
    else if (!slot.wasDown)
        t.phase = TouchPhase::Began;
    else
        t.phase = t.deltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

void PointerInput::SetMousePosition(Vec2 screen) {
    if (Finite(screen)) State().fedMouse = screen;
}

void PointerInput::SetMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    PointerState& s = State();
    // Only a change from up to down counts; repeated down events while held are not new presses.
    if (down && !s.fedButtons[button]) s.pressedButtons[button] = true;
    s.fedButtons[button] = down;
}

void PointerInput::SetTouch(int fingerId, bool down, Vec2 screen) {
    if (!Finite(screen)) return;
    PointerState& s = State();
    TouchSlot* slot = nullptr;
    for (TouchSlot& t : s.slots)
        if (t.used && t.id == fingerId) slot = &t;
    if (!slot) {
        // A release from a finger without a slot has nothing to end and must not claim one.
        if (!down) return;
        for (TouchSlot& t : s.slots)
            if (!t.used) {
                slot = &t;
                break;
            }
        if (!slot) return;  // more fingers than we track: ignored
        *slot = TouchSlot{};
        slot->used = true;
        slot->id = fingerId;
    }
    if (down && !slot->fedDown) {
        slot->pressed = true;
        slot->began = ++s.presses;
    }
    slot->fedDown = down;
    slot->fedPosition = screen;
}

void PointerInput::ResetAll() {
    State() = PointerState{};
}

void PointerInput::Latch() {
    PointerState& s = State();
    bool pressedNow = false;
    for (int b = 0; b < kButtons; ++b) {
        s.buttonsBefore[b] = s.buttons[b];
        s.buttons[b] = s.fedButtons[b] || s.pressedButtons[b];
        s.pressedButtons[b] = false;
        pressedNow = pressedNow || (s.buttons[b] && !s.buttonsBefore[b]);
    }
    // A press reads no motion, so a tap away from where the pointer was last
    // seen is not a drag.
    s.mouseBefore = pressedNow ? s.fedMouse : s.mouse;
    // Must come after mouseBefore is taken, or the old position would be lost and motion would
    // read as zero.
    s.mouse = s.fedMouse;

    s.touchCount = 0;
    for (int i = 0; i < kTouches; ++i) {
        TouchSlot& t = s.slots[i];
        if (!t.used) continue;
        t.wasDown = t.down;
        // A tap that starts and ends between two latches reads Began at the first, Ended at the
        // second, and frees its slot at the third.
        t.down = t.fedDown || t.pressed;
        t.pressed = false;
        // A new touch starts from its own position, so its first delta is zero rather than a jump
        // from the slot's default.
        t.previous = t.down && !t.wasDown ? t.fedPosition : t.position;
        t.position = t.fedPosition;
        if (!t.down && !t.wasDown) {
            t.used = false;
            continue;
        }
        // Insertion by press order; at most ten entries.
        int at = s.touchCount++;
        // Slots are reused, so their index says nothing about age. If slot 0 holds press 3 and
        // slot 1 press 2, slot 0 is placed first, then shifted up to make room for slot 1.
        while (at > 0 && s.slots[s.order[at - 1]].began > t.began) {
            s.order[at] = s.order[at - 1];
            --at;
        }
        s.order[at] = i;
    }
}

}  // namespace td
