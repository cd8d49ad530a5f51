/*
 * Passes the game's requests to the web-view activity and turns what the activity reports back
 * into messages. Requests go out directly from the methods here, while Update collects the waiting
 * callbacks and sends each by its method name to this component. Two flags, showWebView and
 * showExitView, record which page is up; BackPressedAction decides by them, and the activity's own
 * closing message clears both.
 */
#include "framework/web_view_controller.h"

#include "framework/ad_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/value.h"
#include "platform/sdk/webview/link_check.h"
#include "platform/sdk/webview/web_view_activity.h"

namespace td {

Ref<WebViewController> WebViewController::instance;

namespace {

// Gives the current activity, or null after logging an error, so each caller must test the result
// before using it.
webview::WebViewActivity* Activity() {
    webview::WebViewActivity* activity = webview::CurrentWebView();
    if (!activity) Debug::LogError("WebViewController: no web-view activity in this run");
    return activity;
}

}  // namespace

void WebViewController::Awake() {
    instance = this;
}

void WebViewController::Start() {
    if (webview::WebViewActivity* activity = Activity()) activity->SetToastObj();
}

void WebViewController::Update() {
    // Asks CurrentWebView directly instead of Activity(), which would log an error on every frame
    // of a run without an activity.
    webview::WebViewActivity* activity = webview::CurrentWebView();
    if (!activity) return;
    for (const webview::ActivityCallback& call : activity->TakeCallbacks())
        SendMessage(call.method, Value(call.argument));
}

void WebViewController::ShowToastMsg(std::string msg) {
    if (webview::WebViewActivity* activity = Activity()) activity->ShowToastMessage(msg);
}

void WebViewController::LoadDummyUrls(std::string exitLink) {
    webview::WebViewActivity* activity = Activity();
    if (!activity) return;
    AdManager* ads = AdManager::instance.get();
    if (exitLink.empty() && ads) exitLink = ads->ExitLink;
    Debug::Log("LoadDummyUrls: the exit page " + webview::LoggableLink(exitLink));
    activity->LoadDummyExitView(exitLink);
    // With no AdManager the exit link stays as it was given and the more-games page gets an empty
    // address.
    activity->LoadDummyMoreGamesView(ads ? ads->MgLink : std::string());
}

void WebViewController::ShowMoreGames() {
    webview::WebViewActivity* activity = Activity();
    AdManager* ads = AdManager::instance.get();
    if (!activity || !ads) return;
    // Set only once both the activity and the facade are known to exist; a flag raised without a
    // page would make the next back press hide nothing instead of opening the exit page.
    showWebView = true;
    Debug::Log("ShowMoreGames " + ads->MgLink);
    activity->showMoreGamesView(ads->MgLink, AdManager::kApplicationIdentifier);
}

void WebViewController::BackPressedAction() {
    webview::WebViewActivity* activity = Activity();
    if (!activity) return;
    // Each press takes one step. With both flags false the first press opens the exit page and
    // sets showExitView; the second hides it and clears the flag; the third opens it again. The
    // more-games flag is tested first.
    if (showWebView) {
        activity->hideWebView();
        showWebView = false;
    } else if (showExitView) {
        activity->hideWebView();
        showExitView = false;
    } else {
        AdManager* ads = AdManager::instance.get();
        activity->showExitView(ads ? ads->ExitLink : std::string(),
                               AdManager::kApplicationIdentifier);
        showExitView = true;
    }
}

void WebViewController::OpenLink(std::string str) {
    if (webview::WebViewActivity* activity = Activity())
        activity->OpenURL(std::string(webview::kStoreLinkPrefix) + str);
}

void WebViewController::ExitApp(std::string) {
    Debug::Log("ExitApp: quitting");
    Engine::Current().RequestQuit();
}

// The activity has already closed its view, so only the flags change. If they stayed set, the next
// back press would be spent on hiding a closed view.
void WebViewController::vantahideWebView(std::string) {
    showWebView = false;
    showExitView = false;
}

// Callbacks and other components reach these methods by name: XMLReader calls "LoadDummyUrls" this
// way, so renaming an entry breaks its callers without a compile error.
TD_REGISTER_COMPONENT(WebViewController) {
    type.StaticField("instance", &WebViewController::instance);
    type.Field("showWebView", &WebViewController::showWebView);
    type.Field("showExitView", &WebViewController::showExitView);
    type.Method("ShowToastMsg", &WebViewController::ShowToastMsg);
    type.Method("LoadDummyUrls", &WebViewController::LoadDummyUrls);
    type.Method("ShowMoreGames", &WebViewController::ShowMoreGames);
    type.Method("BackPressedAction", &WebViewController::BackPressedAction);
    type.Method("OpenLink", &WebViewController::OpenLink);
    type.Method("ExitApp", &WebViewController::ExitApp);
    type.Method("vantahideWebView", &WebViewController::vantahideWebView);
}

}  // namespace td
