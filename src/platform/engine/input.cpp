/*
 * Keeps raw input apart from what the game reads. The setters write the fed arrays, Latch copies
 * them into this frame's state after saving the previous one, and the key and button queries
 * compare the two to find edges. Stick and trigger values skip the latch and are visible as soon
 * as they are set. Everything goes through State(), so calls always reach the input of the engine
 * that is current at that moment.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/engine.h"

namespace td {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
constexpr int kButtons = static_cast<int>(GamepadButton::Count);

struct InputState {
    std::array<bool, kKeys> fed{};     // as fed since the last latch
    std::array<bool, kKeys> now{};     // latched this frame
    std::array<bool, kKeys> before{};  // latched last frame
    std::array<float, kAxes> axes{};
    std::array<bool, kButtons> buttonsFed{}, buttonsNow{}, buttonsBefore{};
    float scrollFed = 0.0f, scrollNow = 0.0f;
};

// The current engine's input (a service: each engine starts with everything
// up). With no engine, a scratch state reset on every call: nothing is down
// and what is fed is dropped.
InputState& State() {
    if (InputState* state = Engine::CurrentService<InputState>()) return *state;
    static InputState idle;
    idle = InputState{};
    return idle;
}

// Values out of range fall back to slot 0, which SetKey refuses to write, so the key queries can
// index without a check.
int Index(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeys ? i : 0;  // 0 (None) is never down
}
// Here 0 is a real input (LeftX, South), so a bad value gives -1 and callers must test for it.
template <class E>
int Index(E e, int count) {
    int i = static_cast<int>(e);
    return i >= 0 && i < count ? i : -1;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return State().now[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    int i = Index(key);
    return State().now[i] && !State().before[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = Index(key);
    return !State().now[i] && State().before[i];
}
bool Input::anyKeyDown() {
    const InputState& s = State();
    for (int i = 1; i < kKeys; ++i)
        if (s.now[i] && !s.before[i]) return true;
    return false;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    int i = Index(axis, kAxes);
    return i < 0 ? 0.0f : State().axes[i];
}
bool Input::GetGamepadButton(GamepadButton button) {
    int i = Index(button, kButtons);
    return i >= 0 && State().buttonsNow[i];
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    int i = Index(button, kButtons);
    return i >= 0 && State().buttonsNow[i] && !State().buttonsBefore[i];
}

float Input::GetAxis(std::string_view name) {
    auto key = [](KeyCode k) { return GetKey(k) ? 1.0f : 0.0f; };
    float keys = 0.0f, stick = 0.0f;
    if (name == "Horizontal") {
        // max keeps Right and D together at 1 instead of 2. Right and Left together give 1 - 1 =
        // 0, which counts as no keys and lets the stick decide.
        keys = std::max(key(KeyCode::Right), key(KeyCode::D)) -
               std::max(key(KeyCode::Left), key(KeyCode::A));
        stick = GetGamepadAxis(GamepadAxis::LeftX);
    } else if (name == "Vertical") {
        keys = std::max(key(KeyCode::Up), key(KeyCode::W)) -
               std::max(key(KeyCode::Down), key(KeyCode::S));
        // Stick up reads negative on most pads.
        stick = -GetGamepadAxis(GamepadAxis::LeftY);
    } else {
        return 0.0f;
    }
    // A nonzero key result replaces the stick rather than adding to it.
    return std::clamp(keys != 0.0f ? keys : stick, -1.0f, 1.0f);
}

float Input::mouseScrollDelta() {
    return State().scrollNow;
}

void Input::SetKey(KeyCode key, bool down) {
    int i = Index(key);
    if (i) State().fed[i] = down;
}
void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    int i = Index(axis, kAxes);
    // clamp would let NaN through, so values that are not finite are stored as centred.
    if (i >= 0) State().axes[i] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
void Input::SetGamepadButton(GamepadButton button, bool down) {
    int i = Index(button, kButtons);
    if (i >= 0) State().buttonsFed[i] = down;
}
void Input::AddMouseScroll(float notches) {
    // Feeds add up until the next latch: 1 and then 0.5 read as 1.5 in one frame. A single NaN
    // would spoil that sum, so it is dropped.
    if (std::isfinite(notches)) State().scrollFed += notches;
}
// Clears the latched states along with the fed ones, so keys that were held do not report a
// release afterwards.
void Input::ResetAll() {
    State() = InputState{};
}

void Input::Latch() {
    InputState& s = State();
    // The old state must be saved before it is overwritten, or no edge would ever show. A key fed
    // down gives now true and before false for one frame, then both true while held. Only the last
    // value fed before a latch counts.
    s.before = s.now;
    s.now = s.fed;
    s.buttonsBefore = s.buttonsNow;
    s.buttonsNow = s.buttonsFed;
    s.scrollNow = s.scrollFed;
    // Scroll is an amount, not a held state, so it restarts at zero and each notch is read in one
    // frame only; fed keys stay as they are until fed again.
    s.scrollFed = 0.0f;
}

std::string_view Input::KeyName(KeyCode key) {
    // The order must match KeyCode, because the enum value is the index. Values out of range read
    // "None".
    static constexpr std::array<std::string_view, kKeys> names = {
        "None",      "Up", "Down",  "Left",   "Right",  "W",         "A",
        "S",         "D",  "Q",     "E",      "R",      "C",         "P",
        "H",         "M",  "Space", "Escape", "Return", "Backspace", "Tab",
        "LeftShift", "F1", "F2",    "F3",     "F12",    "LeftAlt",   "LeftControl"};
    return names[Index(key)];
}

}  // namespace td
