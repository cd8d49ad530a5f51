#pragma once
// Input: the keyboard and gamepad state the game reads. The desktop layer (in
// its OnInput hook) or a scenario feeds the raw state with Set*; the engine
// latches it once per frame, right after the systems' OnInput, so that
// GetKeyDown / GetKeyUp are true for exactly the one frame in which the key
// changed. The state belongs to the current engine, so a new Engine starts
// with everything up; with no engine nothing is down and feeding is dropped.

#include <string_view>

namespace td {

enum class KeyCode {
    None,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    C,
    P,
    H,
    M,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    LeftShift,
    F1,
    F2,
    F3,
    F12,
    LeftAlt,
    LeftControl,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadButton {
    South,
    East,
    West,
    North,  // A, B, X, Y on most pads
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

class Input {
  public:
    // ---- reading (game code) ----
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool anyKeyDown();
    // -1..1 for sticks, 0..1 for triggers.
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    // "Horizontal" / "Vertical": arrows or WASD, combined with the left stick;
    // -1..1. Unknown names read 0.
    static float GetAxis(std::string_view name);
    // Mouse wheel notches turned since the last frame; positive rolls away
    // from the player (scrolls up / left).
    static float mouseScrollDelta();

    // ---- feeding (desktop layer, scenario) ----
    static void SetKey(KeyCode key, bool down);
    static void SetGamepadAxis(GamepadAxis axis, float value);
    static void SetGamepadButton(GamepadButton button, bool down);
    // Adds wheel notches to the next frame's scroll.
    static void AddMouseScroll(float notches);
    // Everything up, sticks centred (window lost focus, new run).
    static void ResetAll();

    // ---- engine ----
    // Computes this frame's edges from the fed state.
    static void Latch();

    // "Space", "Escape", ...; for logs and scenario messages.
    static std::string_view KeyName(KeyCode key);
};

}  // namespace td
