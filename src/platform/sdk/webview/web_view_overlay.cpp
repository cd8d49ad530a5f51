/*
 * Draws the toast and the exit page, and passes the player's answers back to GameWebView.
 * AddWebViewOverlay builds both hidden and stores references to them in the component, which
 * registers itself as presenter in Awake. The Show and Hide methods then only change text and
 * switch objects on or off, and Update takes the toast down when its time is up.
 */
#include "platform/sdk/webview/web_view_overlay.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/sdk/webview/game_web_view.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::webview {
namespace {

const Color kToastFace{0.1f, 0.1f, 0.12f, 0.88f};
const Color kShade{0.02f, 0.03f, 0.06f, 0.9f};
const Color kCard{0.12f, 0.16f, 0.26f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kMuted{0.72f, 0.78f, 0.88f, 1.0f};
const Color kQuit{0.85f, 0.22f, 0.2f, 1.0f};
const Color kMore{0.98f, 0.62f, 0.12f, 1.0f};
const Color kStay{0.2f, 0.62f, 0.3f, 1.0f};

// Null both when no engine runs and when the current activity is some other kind, which is why
// each caller tests it before use.
GameWebView* Activity() {
    return dynamic_cast<GameWebView*>(CurrentWebView());
}

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void WebViewOverlay::Awake() {
    // The references to the toast and the page are filled in by AddWebViewOverlay after the
    // component has been added, so nothing here may rely on them.
    if (GameWebView* activity = Activity()) activity->SetPresenter(Ref<WebViewOverlay>(this));
}

void WebViewOverlay::Update() {
    if (toastLeft_ <= 0) return;
    // Unscaled time lets a toast run out even while the game is paused with a time scale of 0.
    // With frames of 0.5 s, a toast of 2 s is hidden on the fourth update.
    toastLeft_ -= Time::unscaledDeltaTime();
    if (toastLeft_ <= 0) SetActive(toast, false);
}

void WebViewOverlay::ShowToast(const std::string& message) {
    if (Text* t = toastText.get()) t->text = message;
    // There is no queue: a second toast replaces the text of the first and starts the full time
    // again.
    toastLeft_ = kToastSeconds;
    SetActive(toast, true);
}

void WebViewOverlay::ShowExitPage(const std::string& link) {
    if (Text* t = exitLinkText.get()) t->text = link;
    SetActive(exitPage, true);
}

void WebViewOverlay::HideExitPage() {
    SetActive(exitPage, false);
}

// None of the three click handlers hides the page. They report the answer to the activity, and the
// page stays up until HideExitPage is called.
void WebViewOverlay::QuitClick() {
    if (GameWebView* activity = Activity()) activity->ExitPageQuit();
}

void WebViewOverlay::MoreGamesClick() {
    if (GameWebView* activity = Activity()) activity->ExitPageMoreGames();
}

void WebViewOverlay::StayClick() {
    if (GameWebView* activity = Activity()) activity->ExitPageStay();
}

WebViewOverlay& AddWebViewOverlay(Scene& scene) {
    using namespace ui;
    GameObject& canvas = scene.CreateObject("WebViewCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = WebViewOverlay::kCanvasOrder;
    WebViewOverlay& overlay = canvas.AddComponent<WebViewOverlay>();

    GameObject& page = AddImage(scene, "ExitPage", canvas, Stretch(), kShade).gameObject();
    GameObject& card =
        AddPanel(scene, "Card", page, Centered({0, 0}, {720, 380}), Card(kCard)).gameObject();
    AddLabel(scene, "Title", card, Centered({0, 130}, {660, 60}), "Leaving already?",
             TextRole::Title, kWhite);
    AddLabel(scene, "Pitch", card, Centered({0, 70}, {660, 40}),
             "More drifting games from our studio:", TextRole::Body, kMuted);
    overlay.exitLinkText =
        AddLabel(scene, "Link", card, Centered({0, 26}, {660, 36}), "", TextRole::Caption, kMore);
    struct Answer {
        const char* name;
        const char* caption;
        float x;
        Color face;
        const char* method;
    };
    // The buttons are 210 wide and 230 apart, which leaves gaps of 20. The row reaches 230 + 105 =
    // 335 from the middle, inside the card's half width of 360; a wider button or a fourth one
    // needs new positions.
    for (const Answer& a : {Answer{"QuitBtn", "Quit", -230, kQuit, "QuitClick"},
                            Answer{"MoreGamesBtn", "More games", 0, kMore, "MoreGamesClick"},
                            Answer{"StayBtn", "Stay", 230, kStay, "StayClick"}}) {
        Button& button = AddPanelButton(scene, a.name, card, Centered({a.x, -110}, {210, 72}),
                                        ButtonFace(a.face));
        // The click is bound by method name, so these strings must match the names registered with
        // type.Method at the end of the file.
        button.onClick.AddBinding(overlay, a.method);
        AddLabel(scene, "Label", button.gameObject(), Stretch(), a.caption, TextRole::Body, kWhite);
    }
    overlay.exitPage = page;
    page.SetActive(false);

    Image& face =
        AddPanel(scene, "Toast", canvas, At({0.5f, 0}, {0, 110}, {900, 64}), Card(kToastFace));
    // The toast must not take clicks meant for whatever lies beneath it.
    face.raycastTarget = false;
    overlay.toastText =
        AddLabel(scene, "Text", face.gameObject(), Stretch(), "", TextRole::Body, kWhite);
    overlay.toast = face.gameObject();
    face.gameObject().SetActive(false);
    return overlay;
}

TD_REGISTER_COMPONENT(WebViewOverlay) {
    type.Field("toast", &WebViewOverlay::toast);
    type.Field("toastText", &WebViewOverlay::toastText);
    type.Field("exitPage", &WebViewOverlay::exitPage);
    type.Field("exitLinkText", &WebViewOverlay::exitLinkText);
    // Registered through its getter alone, since the countdown is changed only by ShowToast and
    // Update.
    type.Property("toastLeft", &WebViewOverlay::toastLeft);
    type.Method("QuitClick", &WebViewOverlay::QuitClick);
    type.Method("MoreGamesClick", &WebViewOverlay::MoreGamesClick);
    type.Method("StayClick", &WebViewOverlay::StayClick);
}

}  // namespace td::webview
