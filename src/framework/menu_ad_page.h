#pragma once
// MenuAdPage: the studio's full-screen menu advertisement (a scene singleton
// of the boot scene, hidden until opened). The remote configuration hands it
// the downloaded picture (SetMenuAdTexture); the facade's OpenMenuAd opens it
// at most once per launch; it shows `menuAdDelay` seconds later, the picture
// fading in and the close button popping in 2.5 s after, both in real time.
// A click on the picture opens the ad's link (checked) and closes the page.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Image;

class MenuAdPage : public Component {
  public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kCloseSeconds = 0.4f;
    static constexpr float kCloseDelay = 2.5f;

    static Ref<MenuAdPage> instance;

    Ref<Image> MenuAdImg;
    Ref<GameObject> CloseBtn;

    void Awake() override;
    void Open();
    void showMenuAd();
    void Close();
    void MenuAdClick();
    void SetMenuAdTexture();
};

}  // namespace td
