/*
 * Handles links, sharing, toasts and the exit page for the web-view activity. Every link goes
 * through Checked before it is stored, opened, shown or copied, and an empty result means it was
 * refused. Browser and clipboard work goes to the installed DeviceHooks, with opened_ and
 * clipboard_ recording it in memory. The overlay's exit-page buttons come back through the
 * ExitPage methods, which use the preloaded links and tell the game the outcome through Callback.
 */
#include "platform/sdk/webview/game_web_view.h"

#include "platform/engine/log.h"
#include "platform/sdk/webview/link_check.h"
#include "platform/sdk/webview/web_view_overlay.h"

namespace td::webview {

std::string GameWebView::Checked(const std::string& link, const char* what) const {
    const LinkCheck check = CheckLink(link);
    if (check.url) return *check.url;
    Debug::LogWarning(std::string("refused link for ") + what + " \"" + LoggableLink(link) +
                      "\": " + check.refusal);
    return {};
}

void GameWebView::SetToastObj() {
    toastReady_ = true;
}

void GameWebView::ShowToastMessage(const std::string& message) {
    Debug::Log("Toast: " + message);
    if (WebViewOverlay* overlay = overlay_.get()) overlay->ShowToast(message);
}

void GameWebView::LoadDummyExitView(const std::string& exitLink) {
    // An empty link clears the preload without a warning; Checked would log it as refused. A
    // refused link clears it too.
    exitLink_ = exitLink.empty() ? std::string() : Checked(exitLink, "the exit page");
}

void GameWebView::LoadDummyMoreGamesView(const std::string& moreGamesLink) {
    moreGamesLink_ =
        moreGamesLink.empty() ? std::string() : Checked(moreGamesLink, "the more-games page");
}

// The callback is sent even when the link is refused, so the game is not left waiting for a view
// to close.
void GameWebView::showMoreGamesView(const std::string& moreGamesLink, const std::string&) {
    OpenURL(moreGamesLink);
    // The page is in the browser, not over the game.
    Callback("vantahideWebView", "");
}

void GameWebView::showExitView(const std::string& exitLink, const std::string&) {
    // A refused link does not stop the page: it is shown with an empty link.
    const std::string link = exitLink.empty() ? std::string() : Checked(exitLink, "the exit page");
    exitShowing_ = true;
    Debug::Log("web view: exit page shown");
    if (WebViewOverlay* overlay = overlay_.get()) overlay->ShowExitPage(link);
}

void GameWebView::hideWebView() {
    // Repeated calls do nothing. This method sends no callback itself; ExitPageStay adds it for
    // the player's answer.
    if (!exitShowing_) return;
    exitShowing_ = false;
    Debug::Log("web view: hidden");
    if (WebViewOverlay* overlay = overlay_.get()) overlay->HideExitPage();
}

void GameWebView::ExitPageQuit() {
    ExitPageStay();  // the view closes, then the game
    Callback("ExitApp", "");
}

void GameWebView::ExitPageStay() {
    hideWebView();
    Callback("vantahideWebView", "");
}

void GameWebView::ExitPageMoreGames() {
    // The preloaded exit link takes precedence over the more-games link; with neither, the button
    // does nothing.
    const std::string link = exitLink_.empty() ? moreGamesLink_ : exitLink_;
    if (!link.empty()) OpenURL(link);
}

void GameWebView::FBShare(const std::string& shareUrl, const std::string& text) {
    Share(text, shareUrl);
}

void GameWebView::shareIt(const std::string& reason, const std::string& text) {
    Debug::Log("web view: share for " + reason);
    Share(text, {});
}

void GameWebView::Share(const std::string& text, const std::string& link) {
    std::string shared = text;
    if (!link.empty()) {
        const std::string checked = Checked(link, "sharing");
        // A refused link cancels the whole share, text included.
        if (checked.empty()) return;
        shared += (shared.empty() ? "" : " ") + checked;
    }
    if (shared.empty()) return;
    const DeviceHooks& device = InstalledDevice();
    // A missing hook is not a failure: the text is then kept in clipboard_ alone and the toast
    // still appears. A hook that reports failure leaves clipboard_ unchanged and shows no toast.
    if (device.copyToClipboard && !device.copyToClipboard(shared)) {
        Debug::LogWarning("sharing: the clipboard could not be written");
        return;
    }
    clipboard_ = shared;
    Debug::Log("sharing: copied to the clipboard: " + LoggableLink(shared));
    ShowToastMessage(kSharedToast);
}

bool GameWebView::OpenURL(const std::string& link) {
    const std::string checked = Checked(link, "the browser");
    if (checked.empty()) return false;
    const DeviceHooks& device = InstalledDevice();
    if (device.openInBrowser) {
        Debug::Log("opening in the browser: " + checked);
        return device.openInBrowser(checked);
    }
    // Recorded only when no browser hook is installed, and reported to the caller as a success.
    opened_.push_back(checked);
    Debug::Log("browser not started in this run: " + checked);
    return true;
}

}  // namespace td::webview
