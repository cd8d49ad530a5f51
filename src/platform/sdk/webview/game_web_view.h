#pragma once
// GameWebView: the web-view activity on the desktop. A web page or store
// link opens in the desktop's browser (the installed DeviceHooks; recorded
// and logged when none is installed); a toast and the exit page are drawn in
// the game by WebViewOverlay; sharing copies the text and link to the
// clipboard and says so in a toast. The more-games page goes to the browser,
// so the activity reports its view closed at once ("vantahideWebView").

#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/sdk/webview/web_view_activity.h"
#include "platform/sdk/webview/web_view_overlay.h"

namespace td::webview {

class GameWebView : public WebViewActivity {
  public:
    static constexpr const char* kSharedToast = "Link copied: paste it to share with your friends";

    void SetToastObj() override;
    void ShowToastMessage(const std::string& message) override;
    void LoadDummyExitView(const std::string& exitLink) override;
    void LoadDummyMoreGamesView(const std::string& moreGamesLink) override;
    void showMoreGamesView(const std::string& moreGamesLink,
                           const std::string& packageName) override;
    void showExitView(const std::string& exitLink, const std::string& packageName) override;
    void hideWebView() override;
    void FBShare(const std::string& shareUrl, const std::string& text) override;
    void shareIt(const std::string& reason, const std::string& text) override;
    bool OpenURL(const std::string& link) override;

    // The exit page's answers, from the overlay's buttons.
    void ExitPageQuit();
    void ExitPageStay();
    void ExitPageMoreGames();

    void SetPresenter(Ref<WebViewOverlay> overlay) { overlay_ = overlay; }
    WebViewOverlay* presenter() const { return overlay_.get(); }

    // What this run opened and copied when no device is installed.
    const std::vector<std::string>& opened() const { return opened_; }
    const std::string& clipboard() const { return clipboard_; }
    const std::string& preloadedExitLink() const { return exitLink_; }
    const std::string& preloadedMoreGamesLink() const { return moreGamesLink_; }
    bool exitPageShowing() const { return exitShowing_; }

  private:
    // The checked address, or empty (logged) when refused.
    std::string Checked(const std::string& link, const char* what) const;
    void Share(const std::string& text, const std::string& link);

    Ref<WebViewOverlay> overlay_;
    std::vector<std::string> opened_;
    std::string clipboard_;
    std::string exitLink_, moreGamesLink_;
    bool toastReady_ = false;
    bool exitShowing_ = false;
};

}  // namespace td::webview
