/*
 * Works out element rectangles from anchors, pivot and size delta, asking the parent each time, so
 * no result is cached. The position is kept in the Transform's localPosition, and the anchored
 * position is the difference from a reference point that moves whenever the layout does. Layout
 * changes therefore save the anchored positions, apply the change and write them back. Root
 * canvases take their size from one shared screen size and ignore their own stored layout.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"

namespace td {
namespace {

Vec3 To3(Vec2 v) {
    return {v.x, v.y, 0.0f};
}

// Anchored positions of `root` and every element below it, parents first, so
// that a layout change can put them back.
void SaveAnchored(RectTransform& root, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    out.emplace_back(&root, root.anchoredPosition());
    // A child without a RectTransform ends the walk: elements below it lay out against the screen,
    // so a change up here cannot move their reference.
    for (Transform* child : root.transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) SaveAnchored(*rt, out);
}

// Runs `change` between saving and restoring the anchored positions. Take a child anchored to the
// right edge at -10 in a parent 100 wide with a centred pivot: its local x is 50 - 10 = 40. When
// the parent grows to 200, the write-back moves it to 100 - 10 = 90.
template <class Change>
void ChangeLayout(RectTransform& self, Change change) {
    std::vector<std::pair<RectTransform*, Vec2>> saved;
    SaveAnchored(self, saved);
    change();
    for (auto& [rt, anchored] : saved) rt->SetAnchoredPosition(anchored);
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsRootCanvas() const {
    // A Canvas nested under another element counts as an ordinary element.
    return parentRect() == nullptr && gameObject().GetComponent<Canvas>() != nullptr;
}

namespace {
Vec2 g_screenSize{RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};
}  // namespace

void RectTransform::SetScreenSize(Vec2 canvasUnits) {
    if (!(std::isfinite(canvasUnits.x) && std::isfinite(canvasUnits.y) && canvasUnits.x > 1.0f &&
          canvasUnits.y > 1.0f))
        return;
    if (glm::length(canvasUnits - g_screenSize) < 1e-3f) return;  // a steady frame: nothing
    // The window changed shape: every root canvas' elements keep their
    // anchored positions against the new size.
    std::vector<std::pair<RectTransform*, Vec2>> saved;
    // Saving must come before g_screenSize changes, because anchoredPosition() measures against
    // the current size.
    for (Canvas* canvas : Object::FindObjectsOfType<Canvas>())
        if (auto* rt = canvas->GetComponent<RectTransform>(); rt && rt->IsRootCanvas())
            SaveAnchored(*rt, saved);
    g_screenSize = canvasUnits;
    for (auto& [rt, anchored] : saved) rt->SetAnchoredPosition(anchored);
}

Vec2 RectTransform::screenSize() {
    return g_screenSize;
}

Vec2 RectTransform::pivot() const {
    if (IsRootCanvas()) return {0.5f, 0.5f};
    return {pivot_.x, pivot_.y};
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->LocalRect();
    // Elements hanging directly under a plain object (or under nothing) lay
    // out against the whole reference canvas, centred like a root canvas.
    return {-g_screenSize.x * 0.5f, -g_screenSize.y * 0.5f, g_screenSize.x, g_screenSize.y};
}

Vec2 RectTransform::size() const {
    if (IsRootCanvas()) return g_screenSize;
    const Rect parent = ParentRect();
    const Vec2 spread = anchorMax() - anchorMin();
    // Anchors stretch with the parent and sizeDelta adds to that: anchors 0 to 1 in a 1280 wide
    // parent with a delta of -96 give 1184. With equal anchors the delta is the whole size.
    return Vec2(parent.width, parent.height) * spread + sizeDelta();
}

Rect RectTransform::LocalRect() const {
    const Vec2 s = size();
    const Vec2 p = pivot();
    // Places the pivot at the origin: a 200 x 100 element with pivot (0.5, 1) starts at (-100,
    // -100).
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

// The anchor reference point, in the parent's local space: where the pivot
// would sit with an anchored position of zero.
static Vec2 AnchorReference(const RectTransform& rt) {
    const Rect parent = rt.ParentRect();
    const Vec2 aMin = rt.anchorMin();
    const Vec2 aMax = rt.anchorMax();
    // The pivot also picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4 of the parent.
    const Vec2 within = aMin + (aMax - aMin) * rt.pivot();
    return parent.min() + Vec2(parent.width, parent.height) * within;
}

Vec2 RectTransform::anchoredPosition() const {
    if (IsRootCanvas()) return {0.0f, 0.0f};
    const Vec3& local = transform().localPosition;
    return Vec2(local.x, local.y) - AnchorReference(*this);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A root canvas has no anchored position, so the write-back in ChangeLayout leaves its
    // Transform alone.
    if (IsRootCanvas()) return;
    const Vec2 at = AnchorReference(*this) + v;
    transform().localPosition.x = at.x;
    transform().localPosition.y = at.y;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    ChangeLayout(*this, [&] { anchorMin_ = To3(v); });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    ChangeLayout(*this, [&] { anchorMax_ = To3(v); });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeLayout(*this, [&] {
        anchorMin_ = To3(min);
        anchorMax_ = To3(max);
    });
}
void RectTransform::SetPivot(Vec2 v) {
    ChangeLayout(*this, [&] { pivot_ = To3(v); });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    ChangeLayout(*this, [&] { sizeDelta_ = To3(v); });
}

void RectTransform::Set(const RectDef& def) {
    ChangeLayout(*this, [&] {
        anchorMin_ = To3(def.anchorMin);
        anchorMax_ = To3(def.anchorMax);
        pivot_ = To3(def.pivot);
        sizeDelta_ = To3(def.sizeDelta);
    });
    // Must follow ChangeLayout, which ends by restoring the old anchored position and would
    // overwrite this one.
    SetAnchoredPosition(def.anchoredPosition);
}

Rect ComputeCanvasRect(const RectTransform& rt) {
    const Rect local = rt.LocalRect();
    const Mat4 toWorld = rt.transform().localToWorldMatrix();
    Vec2 lo(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be a tiny positive one.
    Vec2 hi(std::numeric_limits<float>::lowest());
    const Vec2 corners[4] = {local.min(),
                             {local.x + local.width, local.y},
                             {local.x, local.y + local.height},
                             local.max()};
    // All four corners are needed, since rotation can make any of them the extreme.
    for (Vec2 c : corners) {
        const Vec4 w = toWorld * Vec4(c.x, c.y, 0.0f, 1.0f);
        lo = glm::min(lo, Vec2(w.x, w.y));
        hi = glm::max(hi, Vec2(w.x, w.y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TD_REGISTER_COMPONENT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin_);
    type.Field("anchorMax", &RectTransform::anchorMax_);
    type.Field("pivot", &RectTransform::pivot_);
    type.Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace td
