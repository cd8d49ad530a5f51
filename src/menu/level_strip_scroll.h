#pragma once
// LevelStripScroll: scrolls the level strip on the desktop, on the strip's
// viewport: the mouse wheel, a drag that starts on the strip, and the
// left / right arrow keys or the pad's D-pad (one button per press). The
// content stays within the strip's ends, from level 1's place (0) to level
// 30's; only while its page is shown.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer.h"

namespace td {

class Button;
class Transform;

class LevelStripScroll : public Component, public IPointerHandler {
  public:
    static constexpr float kWheelStep = 190.0f;  // half a button per notch
    // How far from the strip's middle a focused button's centre may be.
    static constexpr float kViewHalfWidth = 440.0f;

    Ref<Transform> content;  // carries LevelSelectionContentPos
    int levelCount = 30;
    float spacing = 380.0f;

    void Update() override;
    // A press on the strip between its buttons is the strip's, so a drag
    // may start there too; the drag itself is followed in Update.
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}

    // Moves the content by `dx` canvas units, kept within the strip.
    void ScrollBy(float dx);

  private:
    void KeepInView(const Button& button);

    bool dragging_ = false;
    float lastPointerX_ = 0.0f;
};

}  // namespace td
