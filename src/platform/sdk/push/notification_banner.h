#pragma once
// NotificationBanner: how a delivered notification looks in the game, in
// place of the phone's tray: a small banner at the top of the screen with the
// reminder's text. Tapping it opens the notification (the SDK's opened
// handler runs); its close button only hides it.
//
// At launch (its first frame) it asks the SDK for the notifications due, so
// the newest of them shows as the game opens.

#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/push/local_push_sdk.h"

namespace td {

class GameObject;
class Scene;
class Text;

namespace push {

class NotificationBanner : public Component, public NotificationPresenter {
  public:
    Ref<GameObject> root;  // shown while a notification waits in the tray
    Ref<Text> body;
    Ref<GameObject> openBtn, closeBtn;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowTray(const PushNotification* newest, size_t count) override;
    void OpenClick();
    void CloseClick();

    bool showing() const;
};

// Builds the banner under `canvas` (the framework's canvas).
NotificationBanner& AddNotificationBanner(Scene& scene, GameObject& canvas);

}  // namespace push
}  // namespace td
