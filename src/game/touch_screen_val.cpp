/*
 * Places a touch area on the screen by an anchor and turns pointer movement into a drag vector,
 * with y counted from the top. The constructor and Draw refresh the placed area, which the
 * multi-touch reader tests through Contains. OnDragDirection follows the first finger or the mouse
 * wherever it presses, while OnDragDirectionMultiTouch keeps to one finger that began inside the
 * area. Both share the press flag and the drag positions, so mixing them on one object lets each
 * disturb the other.
 */
#include "game/touch_screen_val.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/time.h"

namespace td {
namespace {

// A screen point with y counted from the top.
Vec2 FromTop(Vec2 screenPoint) {
    return {screenPoint.x, PointerInput::kScreenHeight - screenPoint.y};
}

Vec2 Centre(Vec4 area) {
    return {area.x + area.z * 0.5f, area.y + area.w * 0.5f};
}

// The press and the position of the pointer the drag follows: the first
// finger while one is down, else the mouse.
struct PointerNow {
    bool pressed;  // this frame
    bool held;
    Vec2 point;
};
PointerNow ReadPointer() {
    if (PointerInput::touchCount() > 0) {
        const Touch t = PointerInput::GetTouch(0);
        // A lifted finger is still listed in its last frame, so the phase decides whether it is
        // held.
        const bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        return {t.phase == TouchPhase::Began, down, FromTop(t.position)};
    }
    return {PointerInput::GetMouseButtonDown(0), PointerInput::GetMouseButton(0),
            FromTop(PointerInput::mousePosition())};
}

}  // namespace

TouchScreenVal::TouchScreenVal(Vec4 area, TouchPosition anchor)
    : Position(anchor), ButtonArea(area) {
    // Must come first, since the centre is taken from the placed area.
    PlaceArea();
    buttonPositionInitial = Centre(AreaTouch);
}

Vec4 TouchScreenVal::PlacedArea(Vec2 screen) const {
    const float W = screen.x, H = screen.y;
    // The screen's halves in whole pixels.
    const float halfW = static_cast<float>(static_cast<int>(W) / 2);
    const float halfH = static_cast<float>(static_cast<int>(H) / 2);
    const float x = ButtonArea.x, y = ButtonArea.y, w = ButtonArea.z, h = ButtonArea.w;
    // x and y shift the area from its anchored place: on a 1920 wide screen, a width of 200 and an
    // x of 10 give 960 - 100 + 10 = 870.
    const float midX = halfW - w / 2 + x;
    const float midY = halfH - h / 2 + y;
    switch (Position) {
        case TouchPosition::Top:
            return {midX, y, w, h};
        case TouchPosition::Middle:
            return {midX, midY, w, h};
        case TouchPosition::Bottom:
            return {midX, H - h + y, w, h};
        case TouchPosition::TopLeft:
            return {x, y, w, h};
        case TouchPosition::TopRight:
            return {W - w + x, y, w, h};
        case TouchPosition::MiddleLeft:
            // Covers a fixed 80 percent of the screen from the top left and ignores ButtonArea.
            return {0.0f, 0.0f, 0.8f * W, 0.8f * H};
        case TouchPosition::MiddleRight:
            return {W - w + x, midY, w, h};
        case TouchPosition::BottomLeft:
            return {x, H - h + y, w, h};
        case TouchPosition::MyPoint1:
            // Here the numbers are fractions of the screen. Height is scaled by the width too, so
            // 0.1 by 0.1 stays square on any screen.
            return {valx * W, valy * H, w * W, h * W};
        case TouchPosition::BottomRight:
            return {W - w + x, H - h + y, w, h};
        case TouchPosition::MyPoint2:
        case TouchPosition::MyPoint3:
            break;
    }
    // These anchors keep the area as it last was.
    return AreaTouch;
}

void TouchScreenVal::PlaceArea() {
    AreaTouch = PlacedArea(PointerInput::screenSize());
}

bool TouchScreenVal::Contains(Vec2 p) const {
    return p.x >= AreaTouch.x && p.x <= AreaTouch.x + AreaTouch.z && p.y >= AreaTouch.y &&
           p.y <= AreaTouch.y + AreaTouch.w;
}

void TouchScreenVal::Draw() {
    for (int i = 0; i < PointerInput::touchCount(); ++i) {
        const TouchPhase phase = PointerInput::GetTouch(i).phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) IsPressed = false;
    }
    PlaceArea();
    const Vec2 centre = Centre(AreaTouch);
    // Closes 6 percent of the gap in a 0.02 second frame. The clamp stops a frame longer than a
    // third of a second from overshooting.
    buttonPositionInitial +=
        (centre - buttonPositionInitial) * std::clamp(Time::deltaTime() * 3.0f, 0.0f, 1.0f);
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
    const PointerNow pointer = ReadPointer();
    if (pointer.pressed) {
        controllerPositionTemp = controllerPositionNext = pointer.point;
        IsPressed = true;
        Debug::Log("Darg Begin");
    }
    if (!pointer.held) return Vec2(0.0f);
    Debug::Log("Darging");
    controllerPositionNext = pointer.point;
    const Vec2 result = controllerPositionNext - controllerPositionTemp;
    // Pulls the origin halfway to the pointer after the vector is taken, so a pointer resting 40
    // away yields 40, 20, 10 over successive calls. Without it the vector stays measured from the
    // press point.
    if (fixdrag) controllerPositionTemp += (controllerPositionNext - controllerPositionTemp) * 0.5f;
    return result;
}

Vec2 TouchScreenVal::OnDragDirectionMultiTouch(bool fixdrag) {
    Vec2 result(0.0f);
    for (int i = 0; i < PointerInput::touchCount(); ++i) {
        const Touch t = PointerInput::GetTouch(i);
        const Vec2 point = FromTop(t.position);
        tempFingerId = t.fingerId;
        if (t.phase == TouchPhase::Began && !IsPressed && Contains(point)) {
            currentTouchId = t.fingerId;
            controllerPositionTemp = controllerPositionNext = point;
            IsPressed = true;
            continue;
        }
        // Matched by id, since a finger's index can change when another one lifts.
        if (!IsPressed || t.fingerId != currentTouchId) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            IsPressed = false;
            previousTouchId = currentTouchId;
            continue;
        }
        controllerPositionNext = point;
        result = controllerPositionNext - controllerPositionTemp;
        if (fixdrag)
            controllerPositionTemp += (controllerPositionNext - controllerPositionTemp) * 0.5f;
    }
    return result;
}

}  // namespace td
