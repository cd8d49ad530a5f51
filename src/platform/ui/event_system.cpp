#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pointer_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace td {
namespace {

bool HasPointerHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<IPointerHandler*>(c.get())) return true;
    return false;
}

GameObject* HandlerFor(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (HasPointerHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

bool Swallows(const GameObject& object) {
    auto* button = object.GetComponent<Button>();
    return button && button->enabled() && !button->interactable;
}

// Handlers may add components while they run; walk by index over the count
// at entry.
template <class Call>
void ForEachHandler(GameObject& object, Call call) {
    const size_t count = object.components().size();
    for (size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        if (handler && c->isActiveAndEnabled()) call(*handler);
    }
}

// A pressed object may have been hidden, or destroyed with its scene or its
// canvas, before the release; only objects still in a live interface tree
// are spoken to.
bool StillLive(const GameObject* target) {
    static std::vector<Canvas*> canvases;
    Canvas::CollectInDrawOrder(canvases);
    struct Walk {
        const GameObject* target;
        bool Find(const GameObject& o) const {
            if (!o.activeSelf() || o.destroyed()) return false;
            if (&o == target) return true;
            for (Transform* child : o.transform().children())
                if (Find(child->gameObject())) return true;
            return false;
        }
    } walk{target};
    for (Canvas* c : canvases)
        if (walk.Find(c->gameObject())) return true;
    return false;
}

// The pointer readings of the frame (pointer_input.h) follow every pointer
// given to the interface: the mouse (pointer 0) as the primary button,
// other ids as touches; scripted presses are no pointer.
void FeedPointerInput(int pointerId, bool down, Vec2 position) {
    if (pointerId < 0) return;
    if (pointerId == 0) {
        PointerInput::SetMousePosition(position);
        PointerInput::SetMouseButton(0, down);
    } else {
        PointerInput::SetTouch(pointerId, down, position);
    }
}

}  // namespace

EventSystem::EventSystem() {
    queue_.reserve(64);
    pointers_.reserve(kMaxPointers);
}

void EventSystem::PointerDown(int pointerId, Vec2 canvasPosition) {
    queue_.push_back({Kind::Down, pointerId, canvasPosition});
    FeedPointerInput(pointerId, true, canvasPosition);
}
void EventSystem::PointerUp(int pointerId, Vec2 canvasPosition) {
    queue_.push_back({Kind::Up, pointerId, canvasPosition});
    FeedPointerInput(pointerId, false, canvasPosition);
}
void EventSystem::PointerMove(int pointerId, Vec2 canvasPosition) {
    queue_.push_back({Kind::Move, pointerId, canvasPosition});
    if (pointerId == 0)
        PointerInput::SetMousePosition(canvasPosition);
    else if (pointerId > 0)
        PointerInput::SetTouch(pointerId, true, canvasPosition);
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (Pointer& p : pointers_)
        if (p.id == pointerId) return &p;
    return nullptr;
}
const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return &p;
    return nullptr;
}

EventSystem::Pointer* EventSystem::FindOrAdd(int pointerId) {
    if (Pointer* p = Find(pointerId)) return p;
    // Reuse the slot of a lifted pointer before growing: touch ids keep
    // counting up on some devices.
    for (Pointer& p : pointers_)
        if (!p.down) {
            p = Pointer{};
            p.id = pointerId;
            return &p;
        }
    if (static_cast<int>(pointers_.size()) >= kMaxPointers) return nullptr;
    pointers_.push_back(Pointer{});
    pointers_.back().id = pointerId;
    return &pointers_.back();
}

void EventSystem::ProcessPointerEvents() {
    // Handlers may feed new events while we deliver (a scripted release from
    // a press handler); those wait for the next pass.
    const size_t count = queue_.size();
    for (size_t i = 0; i < count; ++i) {
        const Queued e = queue_[i];
        Pointer* p = e.kind == Kind::Down ? FindOrAdd(e.pointerId) : Find(e.pointerId);
        if (!p) {
            if (e.kind == Kind::Down)
                Debug::LogWarning("more pointers down than the interface tracks");
            continue;
        }
        switch (e.kind) {
            case Kind::Down:
                Down(*p, e.position);
                break;
            case Kind::Up:
                Up(*p, e.position);
                break;
            case Kind::Move:
                p->position = e.position;
                break;
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void EventSystem::Down(Pointer& p, Vec2 position) {
    ++pressCount_;
    if (p.down) Up(p, p.position);  // a down without its up: close the old press first
    p.down = true;
    p.position = position;
    GameObject* hit = HandlerFor(RaycastInterface(position));
    if (hit && Swallows(*hit)) hit = nullptr;
    p.pressed = hit;
    if (!hit) return;
    const PointerEvent event{p.id, position};
    ForEachHandler(*hit, [&](IPointerHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Up(Pointer& p, Vec2 position) {
    GameObject* pressed = p.pressed.Peek();
    p.down = false;
    p.position = position;
    p.pressed = nullptr;
    if (!pressed || !StillLive(pressed)) return;
    const PointerEvent event{p.id, position};
    ForEachHandler(*pressed, [&](IPointerHandler& h) { h.OnPointerUp(event); });
    if (HandlerFor(RaycastInterface(position)) != pressed) return;
    auto* button = pressed->GetComponent<Button>();
    if (button && button->isActiveAndEnabled() && button->interactable) button->onClick.Invoke();
}

ClickOutcome EventSystem::Click(Button& button) {
    GameObject& object = button.gameObject();
    if (!button.isActiveAndEnabled()) return ClickOutcome::Hidden;
    if (!button.interactable) return ClickOutcome::NotInteractable;
    if (auto* rect = object.GetComponent<RectTransform>(); rect && ComputeCanvasRect(*rect).empty())
        return ClickOutcome::NoArea;
    Vec2 at{0.0f};
    if (auto* rect = object.GetComponent<RectTransform>()) at = ComputeCanvasRect(*rect).center();
    const PointerEvent event{kScriptedPointerId, at};
    ForEachHandler(object, [&](IPointerHandler& h) { h.OnPointerDown(event); });
    ForEachHandler(object, [&](IPointerHandler& h) { h.OnPointerUp(event); });
    // The press may have hidden the button or turned it off (a tutorial
    // step); a player's release would then click nothing.
    if (!button.isActiveAndEnabled() || !button.interactable) return ClickOutcome::Clicked;
    button.onClick.Invoke();
    return ClickOutcome::Clicked;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->down;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->down ? p->pressed.Peek() : nullptr;
}

Vec2 EventSystem::pointerPosition(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p ? p->position : Vec2(0.0f);
}

void EventSystem::OnSceneUnloading(Scene& scene) {
    // The pressed objects of that scene are about to go; their release will
    // never be delivered.
    for (Pointer& p : pointers_)
        if (GameObject* g = p.pressed.Peek(); g && g->scene() == &scene) p.pressed = nullptr;
}

TD_REGISTER_SYSTEM(EventSystem);

}  // namespace td
