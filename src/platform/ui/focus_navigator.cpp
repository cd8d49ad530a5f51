/*
 * Turns one key or pad press a frame into a focus move, a button press or a back action. Update
 * reads the intent, checks the frame's latch, asks Active whether this navigator may act, and lets
 * Settle put the focus on a usable button before Move or Press relies on it. Which buttons are
 * usable is worked out afresh from the tree, the rectangles and a raycast at each query, so
 * nothing has to be told when pages show or hide. The latch is one engine service shared by the
 * navigators, while scratch_ is a buffer each navigator refills.
 */
#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"

namespace td {
namespace {

// The frame whose navigation key was taken, so that it acts once.
struct FocusKeyLatch {
    // Starts below zero so that a frame at time 0 does not count as already taken.
    float takenAt = -1.0f;
};

bool InSubtree(const GameObject* hit, const GameObject& root) {
    // The root itself counts as inside; a null hit gives false.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Where the canvas draws among the live canvases, bottom first; -1 when it
// does not draw.
int DrawRank(const Canvas& canvas) {
    static std::vector<Canvas*> canvases;  // scratch, kept between calls
    Canvas::CollectInDrawOrder(canvases);
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i] == &canvas) return static_cast<int>(i);
    return -1;
}

// How far `to` lies from `from` going `direction`, or a negative number when
// it does not lie that way. Buttons level with the focused one (their
// extents overlap across the direction) win over ones off to the side.
float DirectionalCost(const Rect& from, const Rect& to, FocusDirection direction) {
    // Worked example going right, all buttons 40 high: one 200 along and level costs 200. One 100
    // along and 90 up has a gap of 50 and costs 100 + 150 + 9 = 259, so the farther level button
    // wins.
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    const float sign =
        direction == FocusDirection::Up || direction == FocusDirection::Right ? 1.0f : -1.0f;
    const Vec2 a = from.center(), b = to.center();
    const float along = sign * (vertical ? b.y - a.y : b.x - a.x);
    // Centres within half a unit count as aligned, so rounding cannot make a button of the same
    // column lie to the left or right.
    if (along <= 0.5f) return -1.0f;
    // Free space between the two extents across the direction; overlapping extents make both
    // differences negative or zero, and the gap is 0.
    float gap;
    if (vertical)
        gap = std::max({0.0f, to.x - (from.x + from.width), from.x - (to.x + to.width)});
    else
        gap = std::max({0.0f, to.y - (from.y + from.height), from.y - (to.y + to.height)});
    const float offset = std::fabs(vertical ? b.x - a.x : b.y - a.y);
    return along + 3.0f * gap + 0.1f * offset;
}

}  // namespace

void FocusNavigator::SetBackAction(std::function<void()> action) {
    back_ = std::move(action);
}

void FocusNavigator::SetDefault(Button& button) {
    // Also drops what AddDefault put in, so on a shared canvas this call has to come before the
    // AddDefault calls.
    defaults_.clear();
    defaults_.emplace_back(button);
}

void FocusNavigator::AddDefault(Button& button) {
    defaults_.emplace_back(button);
}

void FocusNavigator::Exclude(Button& button) {
    excluded_.emplace_back(button);
    // Peek, not focused(): the button is on the list by now, so focused() would already answer
    // null.
    if (focus_.Peek() == &button) focus_.Reset();
}

bool FocusNavigator::IsExcluded(const Button& button) const {
    for (const Ref<Button>& e : excluded_)
        if (e.Peek() == &button) return true;
    return false;
}

Button* FocusNavigator::focused() const {
    // focus_ is left alone when its button cannot be focused, so the focus is back if the button
    // returns before Settle picks another.
    Button* b = focus_.Peek();
    return b && CanFocus(*b) ? b : nullptr;
}

Rect FocusNavigator::ringRect() const {
    const Button* b = focused();
    const auto* rect = b ? b->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) return {};
    Rect r = ComputeCanvasRect(*rect);
    // With padding 6, a 100 by 40 button at (10, 10) gets a 112 by 52 ring at (4, 4).
    r.x -= ringPadding;
    r.y -= ringPadding;
    r.width += 2.0f * ringPadding;
    r.height += 2.0f * ringPadding;
    return r;
}

bool FocusNavigator::CanFocus(const Button& button) const {
    return !IsExcluded(button) && IsPressable(button);
}

// The raycast comes last because it walks the canvases. It probes only the centre, so a button
// covered just at its edge still passes, and a hit on a child such as a label counts as the
// button.
bool FocusNavigator::IsPressable(const Button& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable) return false;
    const GameObject& object = button.gameObject();
    if (!InSubtree(&object, gameObject())) return false;
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    const Rect r = ComputeCanvasRect(*rect);
    if (r.empty()) return false;
    // Covered by something drawn over it (a popup's backdrop): not pressable.
    return InSubtree(RaycastInterface(r.center()), object);
}

void FocusNavigator::CollectFocusable(std::vector<Button*>& out) const {
    out.clear();
    struct Walk {
        const FocusNavigator& self;
        std::vector<Button*>& out;
        void Visit(GameObject& o) const {
            // An inactive object cuts off its whole subtree.
            if (!o.activeSelf() || o.destroyed()) return;
            if (auto* b = o.GetComponent<Button>(); b && self.CanFocus(*b)) out.push_back(b);
            for (Transform* child : o.transform().children()) Visit(child->gameObject());
        }
    };
    Walk{*this, out}.Visit(gameObject());
}

FocusNavigator* FocusNavigator::Active() {
    FocusNavigator* best = nullptr;
    int bestRank = -1;
    for (FocusNavigator* n : LiveList<FocusNavigator>::All()) {
        if (!n->isActiveAndEnabled()) continue;
        const Canvas* canvas = n->GetComponent<Canvas>();
        if (!canvas) {
            // On an element: the canvas above it decides the rank.
            for (Transform* t = n->transform().parent(); t && !canvas; t = t->parent())
                canvas = t->gameObject().GetComponent<Canvas>();
        }
        const int rank = canvas ? DrawRank(*canvas) : -1;
        // Ranks are compared first because collecting raycasts once for each candidate button.
        if (rank < 0 || rank < bestRank) continue;
        // Overwrites that navigator's scratch_, so a list held there does not survive a call to
        // Active.
        n->CollectFocusable(n->scratch_);
        // A canvas with a back action but no button still takes the keys; one with neither lets
        // them through to a canvas below.
        if (n->scratch_.empty() && !n->back_) continue;
        best = n;  // a later navigator on the same rank wins, as it draws later
        bestRank = rank;
    }
    return best;
}

bool FocusNavigator::KeyTakenThisFrame() {
    // The latch holds a clock reading instead of a flag, so nobody has to clear it when the frame
    // ends.
    return Engine::Current().Service<FocusKeyLatch>().takenAt == Time::unscaledTime();
}

// Centres up to 1 unit apart in height share a row: of (300, 500) and (100, 499.5), the second
// wins.
Button* FocusNavigator::TopLeft() {
    CollectFocusable(scratch_);
    Button* best = nullptr;
    Vec2 bestAt{0.0f};
    for (Button* b : scratch_) {
        // The dereference relies on CanFocus having rejected buttons without a RectTransform.
        const Vec2 c = ComputeCanvasRect(*b->gameObject().GetComponent<RectTransform>()).center();
        // Reading order: higher rows first (y is up), then left to right.
        if (!best || c.y > bestAt.y + 1.0f ||
            (std::fabs(c.y - bestAt.y) <= 1.0f && c.x < bestAt.x)) {
            best = b;
            bestAt = c;
        }
    }
    return best;
}

void FocusNavigator::Settle() {
    // A focus that still works stays, even if a default has become available since.
    if (focused()) return;
    for (const Ref<Button>& d : defaults_)
        if (Button* b = d.Peek(); b && CanFocus(*b)) {
            focus_ = *b;
            return;
        }
    if (Button* first = TopLeft())
        focus_ = *first;
    else
        focus_.Reset();
}

bool FocusNavigator::Focus(Button& button) {
    if (!CanFocus(button)) return false;
    focus_ = button;
    ringVisible_ = true;
    return true;
}

bool FocusNavigator::Move(FocusDirection direction) {
    Settle();
    Button* from = focused();
    if (!from) return false;
    const Rect origin = ComputeCanvasRect(*from->gameObject().GetComponent<RectTransform>());
    // Must follow Settle, which may refill the same buffer through TopLeft.
    CollectFocusable(scratch_);
    Button* best = nullptr;
    float bestCost = 0.0f;
    for (Button* b : scratch_) {
        if (b == from) continue;
        const float cost = DirectionalCost(
            origin, ComputeCanvasRect(*b->gameObject().GetComponent<RectTransform>()), direction);
        // Strictly less, so on equal cost the button earlier in tree order is kept.
        if (cost >= 0.0f && (!best || cost < bestCost)) {
            best = b;
            bestCost = cost;
        }
    }
    ringVisible_ = true;
    if (!best) return false;
    focus_ = *best;
    return true;
}

ClickOutcome FocusNavigator::Press() {
    Settle();
    Button* b = focused();
    // Hidden also stands for having no button to press, or no event system.
    if (!b) return ClickOutcome::Hidden;
    EventSystem* events = Engine::Current().GetSystem<EventSystem>();
    return events ? events->Click(*b) : ClickOutcome::Hidden;
}

bool FocusNavigator::Back() {
    if (!back_) return false;
    // The action may replace itself (a page setting the next page's back).
    auto action = back_;
    action();
    return true;
}

// Gives one intent a frame, the first match in this order: Up and Enter together read as Up.
FocusNavigator::Intent FocusNavigator::ReadIntent() {
    if (Input::GetKeyDown(KeyCode::Up) || Input::GetGamepadButtonDown(GamepadButton::DPadUp))
        return Intent::Up;
    if (Input::GetKeyDown(KeyCode::Down) || Input::GetGamepadButtonDown(GamepadButton::DPadDown))
        return Intent::Down;
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetGamepadButtonDown(GamepadButton::DPadLeft))
        return Intent::Left;
    if (Input::GetKeyDown(KeyCode::Right) || Input::GetGamepadButtonDown(GamepadButton::DPadRight))
        return Intent::Right;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::South))
        return Intent::Press;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::East) ||
        Input::GetGamepadButtonDown(GamepadButton::Back))
        return Intent::Back;
    return Intent::None;
}

void FocusNavigator::Update() {
    if (EventSystem* events = Engine::Current().GetSystem<EventSystem>()) {
        // A pointer press hands the page back to the pointer: hide the ring.
        if (events->pressCount() != seenPresses_) {
            // The first Update only records the count, so earlier presses do not hide a ring that
            // Focus has shown. Click does not raise the count, so Press keeps the ring.
            if (seenPresses_ >= 0) ringVisible_ = false;
            seenPresses_ = events->pressCount();
        }
    }
    const Intent intent = ReadIntent();
    if (intent == Intent::None) return;
    FocusKeyLatch& latch = Engine::Current().Service<FocusKeyLatch>();
    // Tested before Active, since the action already run may have changed which navigator is on
    // top.
    if (latch.takenAt == Time::unscaledTime()) return;
    // The latch stays unset here, so the navigator that should act can still take the key this
    // frame.
    if (Active() != this) {
        ringVisible_ = false;
        return;
    }
    // Set before acting, so callbacks run below already see the key as taken. It is spent even if
    // it only reveals the ring.
    latch.takenAt = Time::unscaledTime();
    // Handled ahead of the ring check, so back works at the first key even while the ring is
    // hidden.
    if (intent == Intent::Back) {
        Back();
        return;
    }
    Settle();
    if (!ringVisible_) {
        // The first key shows where the focus is rather than acting blind.
        ringVisible_ = focused() != nullptr;
        return;
    }
    switch (intent) {
        case Intent::Up:
            Move(FocusDirection::Up);
            break;
        case Intent::Down:
            Move(FocusDirection::Down);
            break;
        case Intent::Left:
            Move(FocusDirection::Left);
            break;
        case Intent::Right:
            Move(FocusDirection::Right);
            break;
        case Intent::Press:
            Press();
            break;
        // None and Back have returned above.
        default:
            break;
    }
}

// Only the ring's look is registered; defaults, exclusions and the back action are set through
// calls.
TD_REGISTER_COMPONENT(FocusNavigator) {
    type.Field("ringColor", &FocusNavigator::ringColor);
    type.Field("ringWidth", &FocusNavigator::ringWidth);
    type.Field("ringPadding", &FocusNavigator::ringPadding);
    type.Field("ringRadius", &FocusNavigator::ringRadius);
}

}  // namespace td
