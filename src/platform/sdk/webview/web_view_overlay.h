#pragma once
// WebViewOverlay: what the desktop's web-view activity draws in the game, on
// a canvas of its own above every page: a short toast near the bottom of the
// screen (2 s of real time, as a phone's short toast), and the exit page with
// its three answers (quit, more games, stay). It makes itself the presenter
// of this engine's GameWebView when created.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Scene;
class Text;

namespace webview {

class WebViewOverlay : public Component {
  public:
    static constexpr int kCanvasOrder = 950;  // above the pages, the popups and the ads
    static constexpr float kToastSeconds = 2.0f;

    Ref<GameObject> toast;
    Ref<Text> toastText;
    Ref<GameObject> exitPage;
    Ref<Text> exitLinkText;

    void Awake() override;
    void Update() override;

    void ShowToast(const std::string& message);
    void ShowExitPage(const std::string& link);
    void HideExitPage();

    void QuitClick();
    void MoreGamesClick();
    void StayClick();

    float toastLeft() const { return toastLeft_; }

  private:
    float toastLeft_ = 0;
};

// Builds the overlay on a canvas object of its own ("WebViewCanvas").
WebViewOverlay& AddWebViewOverlay(Scene& scene);

}  // namespace webview
}  // namespace td
