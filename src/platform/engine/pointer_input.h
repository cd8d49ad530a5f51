#pragma once
// PointerInput: the mouse and the touches as the game reads them, latched
// once per frame like the keys (input.h). Positions are screen points in
// reference-canvas units: the screen is the 1280x720 canvas, origin
// bottom-left, y up, the units the interface's pointer events use.
//
// The interface's EventSystem feeds every pointer it is given (the mouse as
// pointer 0, touches by their ids), so the desktop layer, tests and scenarios
// drive both the interface and these readings; the desktop layer adds what
// the interface does not see (hover motion, the other buttons).
// A press and release that both arrive between two frames still reads as
// held for one frame. The state belongs to the current engine; with none,
// nothing is down and feeding is dropped.

#include <string_view>

#include "platform/engine/math.h"

namespace td {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class PointerInput {
  public:
    static constexpr float kScreenWidth = 1280.0f;
    static constexpr float kScreenHeight = 720.0f;
    static constexpr int kMouseButtons = 3;  // 0 left (the primary, "Fire1"), 1 right, 2 middle
    static constexpr int kMaxTouches = 10;
    // "Mouse X" / "Mouse Y" read the frame's motion at a tenth of a screen
    // unit, "Mouse ScrollWheel" a tenth per wheel notch of
    // Input::mouseScrollDelta.
    static constexpr float kAxisPerUnit = 0.1f;
    static constexpr float kAxisPerNotch = 0.1f;

    // ---- reading (game code) ----
    static Vec2 screenSize() { return {kScreenWidth, kScreenHeight}; }
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel"; unknown names read 0.
    static float GetAxis(std::string_view name);
    // Touches of this frame in the order they began; one that ended since the
    // last frame is counted once more with phase Ended.
    static int touchCount();
    static Touch GetTouch(int index);  // a blank touch for an index out of range

    // ---- feeding (EventSystem, desktop layer, tests) ----
    static void SetMousePosition(Vec2 screen);
    static void SetMouseButton(int button, bool down);
    // A finger down at, moved to or lifted at `screen`.
    static void SetTouch(int fingerId, bool down, Vec2 screen);
    // Everything up (window lost focus, new run).
    static void ResetAll();

    // ---- engine ----
    static void Latch();
};

}  // namespace td
