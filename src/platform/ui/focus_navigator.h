#pragma once
// FocusNavigator: drives a canvas's buttons from the keyboard or a gamepad.
// It sits on a canvas object and walks the buttons under it that a player
// could press now: active, enabled, interactable, with an area on screen and
// not covered by another element (a popup over a page hides the page's
// buttons). The arrow keys and the D-pad move the focus to the nearest such
// button in that direction; Enter and pad A press it through the same click
// path as a pointer (EventSystem::Click); Escape and pad B or Back run the page's
// back action. A ring drawn around the focused button shows once the keys or
// the pad are used and hides again when a pointer presses.
//
// With several navigators live, the one on the topmost canvas (draw order)
// that has a button to focus or a back action takes the keys; the others
// wait and keep their focus. A key acts once per frame, whichever navigator
// takes it, so a page opened by Enter does not see that Enter too.
//
// The focus starts on the default button (SetDefault), or the top-left one,
// and survives pages showing and hiding: when the focused button goes, the
// focus goes back to the default; when a page's button comes back, it is
// the default again.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace td {

class Button;

enum class FocusDirection { Up, Down, Left, Right };

class FocusNavigator : public Component {
  public:
    // The ring around the focused button, in reference-canvas units.
    Color ringColor{1.0f, 0.83f, 0.2f, 1.0f};
    float ringWidth = 4.0f;
    float ringPadding = 6.0f;
    float ringRadius = 20.0f;

    // What Escape / pad B does on this canvas (a page's "back"); none clears it.
    void SetBackAction(std::function<void()> action);
    bool hasBackAction() const { return static_cast<bool>(back_); }
    // Where the focus starts and returns to; while it cannot be focused, the
    // top-left focusable button is used.
    void SetDefault(Button& button);
    // Another default, tried after those set before: pages sharing a canvas
    // each name theirs, and the first one showing wins.
    void AddDefault(Button& button);
    // Never focused: controls that are held, not pressed (pedals, steering).
    void Exclude(Button& button);

    // The focused button, or null (nothing focusable yet).
    Button* focused() const;
    bool ringVisible() const { return ringVisible_ && focused(); }
    // The ring's rectangle on the canvas: the focused button's, padded.
    Rect ringRect() const;

    // Focuses `button` (when it can be focused) and shows the ring.
    bool Focus(Button& button);
    // Moves to the nearest focusable button in `direction`; false (focus
    // kept) when there is none that way.
    bool Move(FocusDirection direction);
    // Presses the focused button as a pointer tap would.
    ClickOutcome Press();
    // Runs the back action; false when there is none.
    bool Back();

    // Whether a player could press `button` now: active, enabled,
    // interactable, with an area, under this navigator and not covered.
    bool IsPressable(const Button& button) const;
    // The buttons the focus can go to now, in tree order. Reuses `out`.
    void CollectFocusable(std::vector<Button*>& out) const;
    // The navigator that takes the keys now, or null.
    static FocusNavigator* Active();
    // Whether a navigator acted on a key in this frame; a watcher of the
    // same key that runs later (in LateUpdate) leaves it alone then.
    static bool KeyTakenThisFrame();

    void Update() override;
    void OnDisable() override { ringVisible_ = false; }

  private:
    enum class Intent { None, Up, Down, Left, Right, Press, Back };
    static Intent ReadIntent();
    bool CanFocus(const Button& button) const;
    bool IsExcluded(const Button& button) const;
    // Keeps the focus on a button that can take it: the current one, else
    // the default, else the top-left one.
    void Settle();
    Button* TopLeft();

    LiveList<FocusNavigator>::Link live_{this};
    Ref<Button> focus_;
    std::vector<Ref<Button>> defaults_;
    std::vector<Ref<Button>> excluded_;
    std::function<void()> back_;
    bool ringVisible_ = false;
    int seenPresses_ = -1;
    mutable std::vector<Button*> scratch_;
};

}  // namespace td
