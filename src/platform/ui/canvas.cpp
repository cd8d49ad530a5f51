#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

namespace td {
void Canvas::Awake() {
    PlaceOnScreen();
}
void Canvas::OnEnable() {
    PlaceOnScreen();
}

void Canvas::PlaceOnScreen() {
    // Only a root canvas owns the screen; a canvas nested in another
    // interface tree is laid out like any element.
    Transform& t = transform();
    if (t.parent() && t.parent()->gameObject().GetComponent<RectTransform>()) return;
    t.localPosition =
        Vec3(RectTransform::kReferenceWidth * 0.5f, RectTransform::kReferenceHeight * 0.5f, 0.0f);
    t.localRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.localScale = Vec3(1.0f);
}

void Canvas::CollectInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : LiveList<Canvas>::All()) {
        // Awoken: live in a loaded scene, never a template or a scene still
        // being built.
        if (!c->engineState().awoken || !c->isActiveAndEnabled()) continue;
        // A canvas inside another canvas's tree is drawn as part of that tree.
        bool nested = false;
        for (Transform* p = c->transform().parent(); p; p = p->parent())
            if (p->gameObject().GetComponent<Canvas>()) nested = true;
        if (!nested) out.push_back(c);
    }
    // Insertion sort: stable (the list is in creation order, which breaks
    // ties) and, unlike std::stable_sort, never takes a buffer from the heap.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

TD_REGISTER_COMPONENT(Canvas) {
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace td
