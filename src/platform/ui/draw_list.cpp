#include "platform/ui/draw_list.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace td {
namespace {

template <class Visit>
void WalkTree(GameObject& object, Visit& visit) {
    if (!object.activeSelf() || object.destroyed()) return;
    visit(object);
    for (Transform* child : object.transform().children()) WalkTree(child->gameObject(), visit);
}

template <class Visit>
void WalkCanvases(Visit& visit) {
    // The canvas list is scratch storage kept between calls: a steady frame
    // allocates nothing here.
    static std::vector<Canvas*> canvases;
    Canvas::CollectInDrawOrder(canvases);
    for (Canvas* c : canvases) WalkTree(c->gameObject(), visit);
}

bool CatchesPointer(GameObject& object) {
    bool hasGraphic = false;
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            hasGraphic = true;
            if (g->enabled() && g->raycastTarget) return true;
        }
    }
    if (hasGraphic) return false;
    auto* button = object.GetComponent<Button>();
    return button && button->enabled();
}

}  // namespace

void CollectDrawList(std::vector<Graphic*>& out) {
    out.clear();
    auto visit = [&out](GameObject& object) {
        for (const auto& c : object.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    };
    WalkCanvases(visit);
}

GameObject* RaycastInterface(Vec2 canvasPoint) {
    GameObject* top = nullptr;
    auto visit = [&](GameObject& object) {
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect || !CatchesPointer(object)) return;
        // An element scaled to nothing (a button waiting for its pop-in) is
        // not there to be pressed.
        const Rect r = ComputeCanvasRect(*rect);
        if (!r.empty() && r.Contains(canvasPoint)) top = &object;  // later draws on top
    };
    WalkCanvases(visit);
    return top;
}

}  // namespace td
