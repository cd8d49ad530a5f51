#pragma once
// WebViewController: the game's side of the studio's web-view activity (a
// scene singleton of the boot scene). It preloads the exit and more-games
// pages, shows the more-games page, answers the back key while a page may
// be showing (BackPressedAction), shows toasts, and receives the activity's
// callbacks as messages on its own object: OpenLink (a store page),
// ExitApp (quit) and vantahideWebView (the activity closed its view).

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class WebViewController : public Component {
  public:
    static Ref<WebViewController> instance;

    bool showWebView = false;   // the more-games web view is showing
    bool showExitView = false;  // the web exit view is showing

    void Awake() override;
    void Start() override;
    // Delivers the activity's callbacks that arrived since the last frame.
    void Update() override;

    void ShowToastMsg(std::string msg);
    // Preloads the exit page (`exitLink`, or the facade's ExitLink when
    // empty) and the facade's more-games page.
    void LoadDummyUrls(std::string exitLink);
    void ShowMoreGames();
    // Closes a showing web view, else opens the web exit page.
    void BackPressedAction();

    // ---- callbacks from the activity ----
    void OpenLink(std::string str);  // the store page of package `str`
    void ExitApp(std::string str);
    void vantahideWebView(std::string str);
};

}  // namespace td
