#pragma once
// RectTransform: the layout of an interface element on the 1280x720 reference
// canvas (canvas units, origin bottom-left, y up). The renderer scales the
// reference canvas to the window, so layouts never depend on the window size.
//
// The element's place is its Transform's localPosition: the pivot's offset
// from the parent's pivot, in the parent's canvas units. So tweens, scenarios
// and game code that move `transform().localPosition` move the element, and
// world coordinates of interface objects are canvas coordinates (the root
// canvas sits at the centre of the reference canvas). The anchored position
// is derived from it: the pivot's offset from the anchor reference point.
//
// Changing anchors, pivot or size through the setters keeps the anchored
// positions of this element and of every element below it, so a builder may
// size a panel after placing its children.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace td {

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a pointer on the border of a button hits it.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
};

// Everything that places an element, applied in the one order that keeps the
// anchored position meaningful.
struct RectDef {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
};

class RectTransform : public Component {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    // The window in canvas units: the reference canvas scaled to fit, plus
    // the bars a window of another shape adds around it. A root canvas
    // spans all of it, centred on the reference canvas, so an element
    // anchored to a corner sits in the window's corner at any aspect ratio.
    // The renderer sets it each frame; headless it stays the reference size.
    static void SetScreenSize(Vec2 canvasUnits);
    static Vec2 screenSize();

    Vec2 anchorMin() const { return {anchorMin_.x, anchorMin_.y}; }
    Vec2 anchorMax() const { return {anchorMax_.x, anchorMax_.y}; }
    Vec2 pivot() const;
    Vec2 sizeDelta() const { return {sizeDelta_.x, sizeDelta_.y}; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void Set(const RectDef& def);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);

    // Size in own units, before this element's or its parents' scale.
    Vec2 size() const;
    // The rectangle in own local space, relative to the pivot.
    Rect LocalRect() const;
    // Parent's rectangle in the parent's local space; the whole reference
    // canvas when there is no parent element.
    Rect ParentRect() const;

    // The root of an interface tree: carries a Canvas and has no parent element.
    bool IsRootCanvas() const;
    RectTransform* parentRect() const;

    // Registered storage (the third component is unused); the setters above
    // are the way to change them.
    Vec3 anchorMin_{0.5f, 0.5f, 0.0f};
    Vec3 anchorMax_{0.5f, 0.5f, 0.0f};
    Vec3 pivot_{0.5f, 0.5f, 0.0f};
    Vec3 sizeDelta_{100.0f, 100.0f, 0.0f};
};

// The element's on-screen rectangle in reference-canvas coordinates, with the
// scales and positions of it and its parents applied (the bounding box when a
// parent is rotated). What the renderer draws and what a pointer hits.
Rect ComputeCanvasRect(const RectTransform& rect);

}  // namespace td
