#pragma once
// The studio's web-view activity and the device under it, as the game calls
// them: the activity's methods (web pages preloaded and shown over the game,
// toasts, sharing) and the engine's "open this address". A phone build fills
// it with the activity reached through the platform bridge; here it is
// GameWebView (game_web_view.h), which opens pages in the desktop's browser,
// draws toasts and the exit page in the game and shares to the clipboard.
//
// Every address is checked (link_check.h) before anything opens it; a refused
// one is logged and dropped. The activity answers through callbacks by method
// name with one string argument ("OpenLink", "ExitApp", "vantahideWebView"),
// queued and taken on the main thread (TakeCallbacks), never during a call.
//
// One per engine (CurrentWebView()).

#include <functional>
#include <string>
#include <vector>

namespace td::webview {

struct ActivityCallback {
    std::string method;
    std::string argument;
};

class WebViewActivity {
  public:
    virtual ~WebViewActivity() = default;

    // ---- the activity's methods ----
    virtual void SetToastObj() = 0;
    virtual void ShowToastMessage(const std::string& message) = 0;
    // Load a page in advance without showing it.
    virtual void LoadDummyExitView(const std::string& exitLink) = 0;
    virtual void LoadDummyMoreGamesView(const std::string& moreGamesLink) = 0;
    virtual void showMoreGamesView(const std::string& moreGamesLink,
                                   const std::string& packageName) = 0;
    virtual void showExitView(const std::string& exitLink, const std::string& packageName) = 0;
    virtual void hideWebView() = 0;
    // Shares the link with `text` before it.
    virtual void FBShare(const std::string& shareUrl, const std::string& text) = 0;
    virtual void shareIt(const std::string& reason, const std::string& text) = 0;

    // ---- the device ----
    // Opens a web page or store link outside the game; false when refused.
    virtual bool OpenURL(const std::string& link) = 0;

    // The callbacks that arrived since the last call, oldest first.
    std::vector<ActivityCallback> TakeCallbacks();

  protected:
    void Callback(std::string method, std::string argument);

  private:
    std::vector<ActivityCallback> callbacks_;
};

// What the desktop under the game does: open an address in its browser and
// put text on its clipboard. Installed by the host before it makes the engine
// (the desktop game); without it (tests, scenarios) nothing is started: the
// activity records and logs what it would have done.
struct DeviceHooks {
    std::function<bool(const std::string& checkedUrl)> openInBrowser;
    std::function<bool(const std::string& text)> copyToClipboard;
};
void InstallDevice(DeviceHooks hooks);
const DeviceHooks& InstalledDevice();

// The running engine's activity, made on first use; null with no engine.
WebViewActivity* CurrentWebView();

}  // namespace td::webview
