/*
 * Shows the newest notification of the push SDK's tray as a card and passes the player's taps
 * back. Awake registers the banner as presenter and Start then asks for due messages, in that
 * order so that the banner hears of them. The SDK calls ShowTray on each change, and OpenClick
 * calls the SDK, which calls ShowTray in turn. AddNotificationBanner builds the elements and binds
 * the buttons by method name.
 */
#include "platform/sdk/push/notification_banner.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::push {
namespace {

const Color kCard{0.10f, 0.13f, 0.22f, 0.97f};
const Color kAccent{0.98f, 0.62f, 0.12f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kMuted{0.72f, 0.78f, 0.88f, 1.0f};

LocalPushSdk& Sdk() {
    return Engine::Current().Service<LocalPushSdk>();
}

}  // namespace

void NotificationBanner::Awake() {
    Sdk().SetPresenter(this);
}

void NotificationBanner::Start() {
    Sdk().DeliverDue();
}

void NotificationBanner::OnDestroy() {
    // Uses the lookup that can return null, as the service may not be there at teardown. Clearing
    // the presenter keeps the SDK from calling a destroyed banner.
    if (LocalPushSdk* sdk = Engine::CurrentService<LocalPushSdk>()) sdk->SetPresenter(nullptr);
}

void NotificationBanner::ShowTray(const PushNotification* newest, size_t count) {
    GameObject* r = root.get();
    // The root can be unset, since AddNotificationBanner adds the component before it assigns the
    // card.
    if (!r) return;
    if (!newest) {
        r->SetActive(false);
        return;
    }
    if (Text* t = body.get()) {
        t->text = newest->body.empty() ? "You have a new notification" : newest->body;
        // The count includes the one shown, so 3 in the tray gives "(+2)".
        if (count > 1) t->text += "  (+" + std::to_string(count - 1) + ")";
    }
    r->SetActive(true);
}

void NotificationBanner::OpenClick() {
    // Hidden before Open, because Open calls ShowTray, which shows the card again if other
    // notifications remain; hiding afterwards would cover the next one.
    if (GameObject* r = root.get()) r->SetActive(false);
    Sdk().Open();
}

void NotificationBanner::CloseClick() {
    // The tray keeps the notification, so the next ShowTray can bring the card back.
    if (GameObject* r = root.get()) r->SetActive(false);
}

bool NotificationBanner::showing() const {
    const GameObject* r = root.Peek();
    return r && r->activeSelf();
}

NotificationBanner& AddNotificationBanner(Scene& scene, GameObject& canvas) {
    using namespace ui;
    GameObject& holder = AddElement(scene, "NotificationBanner", canvas, Stretch());
    // The component sits on the holder and only the card inside is switched on and off, so hiding
    // the banner leaves its own object active.
    NotificationBanner& banner = holder.AddComponent<NotificationBanner>();
    Button& open =
        AddPanelButton(scene, "Banner", holder, At({0.5f, 1}, {0, -62}, {720, 96}), Card(kCard));
    // The names given to AddBinding match the methods registered at the end of this file; rename
    // them together.
    open.onClick.AddBinding(banner, "OpenClick");
    GameObject& card = open.gameObject();
    AddIcon(scene, "Icon", card, At({0, 0.5f}, {52, 0}, {56, 56}), IconKind::Coin, kAccent);
    AddLabel(scene, "Title", card, At({0, 1}, {330, -24}, {500, 32}), "Tarmac Drift",
             TextRole::Caption, kMuted, TextAnchor::MiddleLeft);
    banner.body = AddLabel(scene, "Body", card, At({0, 0.5f}, {356, -12}, {552, 44}), "",
                           TextRole::Body, kWhite, TextAnchor::MiddleLeft);
    Button& close = AddPanelButton(scene, "CloseBtn", card, At({1, 0.5f}, {-40, 0}, {52, 52}),
                                   ButtonFace(kCard));
    close.onClick.AddBinding(banner, "CloseClick");
    AddLabel(scene, "Label", close.gameObject(), Stretch(), "X", TextRole::Body, kWhite);
    // The card is both the part that is hidden and the open button, so root and openBtn are the
    // same object.
    banner.root = card;
    banner.openBtn = card;
    banner.closeBtn = close.gameObject();
    card.SetActive(false);
    return banner;
}

TD_REGISTER_COMPONENT(NotificationBanner) {
    type.Field("root", &NotificationBanner::root);
    type.Field("body", &NotificationBanner::body);
    type.Field("openBtn", &NotificationBanner::openBtn);
    type.Field("closeBtn", &NotificationBanner::closeBtn);
    type.Property("showing", &NotificationBanner::showing);
    type.Method("OpenClick", &NotificationBanner::OpenClick);
    type.Method("CloseClick", &NotificationBanner::CloseClick);
}

}  // namespace td::push
