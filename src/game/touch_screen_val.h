#pragma once
// TouchScreenVal: one touch area of the touch aiming controller, a plain
// record. It places its area on the screen by an anchor and reads drags:
// from the pointer anywhere on the screen (OnDragDirection) or from the
// finger that began inside the area (OnDragDirectionMultiTouch). Screen
// coordinates here count y from the top (screen height - pointer y), areas
// are (x, y, width, height) in screen units. It draws nothing: any look of
// an area is scene content.

#include <string>

#include "platform/engine/math.h"

namespace td {

enum class TouchPosition {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    TopLeft = 3,
    TopRight = 4,
    MiddleLeft = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    MyPoint1 = 8,
    MyPoint2 = 9,
    MyPoint3 = 10,
    BottomRight = 11,
};

struct TouchScreenVal {
    TouchPosition Position = TouchPosition::Top;
    Vec4 ButtonArea{0.0f};  // x, y, width, height
    Vec4 AreaTouch{0.0f};   // the placed area
    Vec2 controllerPositionTemp{0.0f};
    Vec2 controllerPositionNext{0.0f};
    std::string ImgBG;
    std::string ImgButton;
    float valx = 0.0f;
    float valy = 0.0f;
    int currentTouchId = -1;
    int previousTouchId = -1;
    int tempFingerId = -1;
    bool IsPressed = false;
    Vec2 buttonPosition{0.0f};
    Vec2 buttonPositionInitial{0.0f};

    TouchScreenVal() = default;
    // Placed at once, with `buttonPositionInitial` on the area's centre.
    TouchScreenVal(Vec4 area, TouchPosition anchor);

    // The area of `ButtonArea` by `Position` on a screen of `screen` units.
    Vec4 PlacedArea(Vec2 screen) const;
    void PlaceArea();
    // The refresh: ended touches release the area, the area is placed again
    // and `buttonPositionInitial` eases towards its centre.
    void Draw();

    Vec2 OnDragDirection(bool fixdrag);
    Vec2 OnDragDirectionMultiTouch(bool fixdrag);

    bool Contains(Vec2 point) const;  // in the placed area
};

}  // namespace td
