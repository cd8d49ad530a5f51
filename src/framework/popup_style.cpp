/*
 * Dresses popup widgets in one shared look by setting their images, captions and icons in place.
 * AddRimmedCard creates two nested images and passes them through Rim and Body, while Face and
 * CloseFace restyle buttons already built. AddKeys adds keyboard and pad control to the finished
 * popup.
 */
#include "framework/popup_style.h"

#include <algorithm>

#include "framework/popup_palette.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::popup_style {
namespace {

constexpr float kRimRadius = 28.0f;
const Color kCaptionShadow{0.0f, 0.0f, 0.0f, 0.35f};

Image& AddIconTo(Button& button, const RectDef& rect, IconKind icon) {
    GameObject& g = button.gameObject();
    Image& image = ui::AddIcon(*g.scene(), "Icon", g, rect, icon, popup_palette::kWhite);
    image.shadowSize = 2.0f;
    image.shadowOffset = {1.5f, -2.0f};
    image.shadowColor = {0.0f, 0.0f, 0.0f, 0.3f};
    return image;
}

}  // namespace

RimmedCard AddRimmedCard(Scene& scene, GameObject& parent, Vec2 size) {
    Image& rim =
        ui::AddImage(scene, "PopUp", parent, ui::Centered({0, 0}, size), popup_palette::kPanelEdge);
    Rim(rim);
    // The body is a child of the rim, so moving the rim carries the whole card; 12 units off the
    // size leave 6 on each side, the inset given to Body.
    Image& body = ui::AddImage(scene, "Panel", rim.gameObject(),
                               ui::Centered({0, 0}, size - Vec2(12.0f)), popup_palette::kPanel);
    Body(body, 6.0f);
    return {&rim.gameObject(), &body.gameObject()};
}

void Rim(Image& edge) {
    edge.cornerRadius = kRimRadius;
    edge.shadowSize = 24.0f;
    edge.shadowOffset = {0.0f, -10.0f};
    edge.shadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
}

void Body(Image& panel, float inset) {
    // Taking the inset off the radius keeps the corners concentric: 28 outside and 6 of inset give
    // 22 inside.
    panel.cornerRadius = kRimRadius - inset;
    panel.gradient = true;
    panel.gradientColor = ui::Shade(panel.color, 0.75f);
}

void Card(Image& panel) {
    ui::ApplyPanelStyle(panel, ui::Card(panel.color));
}

void Face(Button& button, Color color, IconKind icon) {
    GameObject& g = button.gameObject();
    if (Image* face = g.GetComponent<Image>()) ui::ApplyPanelStyle(*face, ui::ButtonFace(color));
    Text* caption = g.GetComponentInChildren<Text>();
    if (caption) caption->shadowColor = kCaptionShadow;
    if (icon == IconKind::None) return;
    const auto* rect = g.GetComponent<RectTransform>();
    const Vec2 size = rect ? rect->sizeDelta() : Vec2(0.0f);
    // A button 60 high gets an icon of 32, centred at x = 38, so its left edge stays 22 in; from a
    // height of 68 up the side stays 40.
    const float side = std::min(40.0f, size.y - 28.0f);
    AddIconTo(button, ui::At({0.0f, 0.5f}, {22.0f + 0.5f * side, 2.0f}, {side, side}), icon);
    // The width shrinks by 60 and the centre moves 22 right, which leaves 52 free for the icon and
    // 8 at the other end.
    if (caption)
        caption->rectTransform()->Set(RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 2}, {-60, 0}});
}

void CloseFace(Button& button) {
    GameObject& g = button.gameObject();
    if (Image* face = g.GetComponent<Image>()) {
        ui::ApplyPanelStyle(*face, ui::ButtonFace(popup_palette::kRed));
        face->cornerRadius = 1000.0f;  // round
    }
    if (Text* caption = g.GetComponentInChildren<Text>()) caption->text.clear();
    AddIconTo(button, ui::Centered({0, 0}, {30, 30}), IconKind::Close);
}

void AddKeys(GameObject& root, Button& first, Button& close) {
    auto& navigator = root.AddComponent<FocusNavigator>();
    navigator.SetDefault(first);
    // The action is kept after this call returns, so it holds Refs and does nothing once the
    // navigator or the button is gone.
    navigator.SetBackAction([nav = Ref<FocusNavigator>(navigator), closeBtn = Ref<Button>(close)] {
        FocusNavigator* n = nav.get();
        Button* b = closeBtn.get();
        EventSystem* events = Engine::Current().GetSystem<EventSystem>();
        if (n && b && events && n->IsPressable(*b)) events->Click(*b);
    });
}

}  // namespace td::popup_style
