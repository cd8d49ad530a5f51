/*
 * Shows one simulated ad over the game and reports how it ended. Present pauses the game and fills
 * the card, Update counts the time on screen, and End puts the game back and passes the session id
 * and result to SimulatedAdNetworks::Close. End is reached from CloseClick or, for a scripted
 * session, from Update. The session id tells whether an ad is showing, with 0 meaning none. The
 * component sits on the canvas and not on the root that End hides, because Update must also drive
 * the networks between ads.
 */
#include "platform/sdk/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::ads {
namespace {

const Color kShade{0.02f, 0.03f, 0.06f, 0.94f};
const Color kCard{0.12f, 0.16f, 0.26f, 1.0f};
const Color kAccent{0.98f, 0.62f, 0.12f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kMuted{0.72f, 0.78f, 0.88f, 1.0f};
const Color kClose{0.85f, 0.22f, 0.2f, 1.0f};

// Looked up on each call and not cached, so the service is the one of the engine that is current
// now.
SimulatedAdNetworks& Sim() {
    return Engine::Current().Service<SimulatedAdNetworks>();
}

void Set(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

}  // namespace

void AdOverlay::Awake() {
    Sim().SetPresenter(Ref<AdOverlay>(this));
}

void AdOverlay::Update() {
    // Runs even when no ad is showing, since loads and other queued events wait on this clock. An
    // event fired here may present an ad, so showing() is asked afterwards.
    Sim().Pump();
    if (!showing()) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (session_.scripted) {
        // A skip closes after one second, or sooner if the ad is shorter: 1.0 for a 15 second
        // video, 0.4 for one of 0.4 seconds. Other scripted ends wait for the full length.
        const float closeAt = *session_.scripted == VideoEnd::Skipped
                                  ? std::min(SimulatedAdNetworks::kSkipAfter, session_.length)
                                  : session_.length;
        if (elapsed_ >= closeAt) {
            End(*session_.scripted);
            // End has cleared the session, so Refresh must not draw from it.
            return;
        }
    }
    Refresh();
}

void AdOverlay::Present(const AdSession& session) {
    if (!showing()) {  // a second ad over the first keeps the first's saved state
        savedTimeScale_ = Time::timeScale();
        savedVolume_ = AudioListener::volume();
    }
    // Must follow the test above, which asks about the previous session. Assigned earlier,
    // showing() would already be true and the game's time scale and volume would not be saved.
    session_ = session;
    elapsed_ = 0;
    Time::SetTimeScale(0);
    AudioListener::SetVolume(0);
    const bool video = session.kind == AdKind::Video;
    Set(title, video ? "Rewarded video" : "Advertisement");
    Set(network, std::string("Ad by ") + NetworkName(session.network) + "  -  More games from our studio");
    Set(note, video ? "Your reward comes after the video finishes" : "Thanks for supporting the game");
    if (GameObject* r = root.get()) r->SetActive(true);
    Refresh();
}

void AdOverlay::Refresh() {
    const float left = std::max(0.0f, session_.length - elapsed_);
    const bool video = session_.kind == AdKind::Video;
    // Rounded up, so 4.2 seconds left reads 5 and the count does not show 0 while time remains.
    const int seconds = static_cast<int>(std::ceil(left));
    if (video)
        Set(countdown, left > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned!");
    else
        Set(countdown, left > 0 ? "Close in " + std::to_string(seconds) : "");
    // An interstitial may be closed once its countdown is over; a video at any
    // time, closing it early skips it.
    if (GameObject* close = closeBtn.get()) close->SetActive(video || left <= 0);
    Set(closeLabel, video && left > 0 ? "Skip (no reward)" : "Close");
}

void AdOverlay::CloseClick() {
    if (!showing()) return;
    const bool finished = elapsed_ >= session_.length;
    // Refresh hides the button in this state, but CloseClick is also registered as a method and
    // can be reached without it.
    if (session_.kind == AdKind::Interstitial && !finished) return;  // the close is not offered yet
    End(finished ? VideoEnd::Finished : VideoEnd::Skipped);
}

void AdOverlay::End(VideoEnd end) {
    const int id = session_.id;
    // The session is cleared and the game restored before Close, because Close runs the end
    // callback at once. If that callback shows another ad, Present then saves the game's own time
    // scale and volume and not the paused zeros.
    session_ = AdSession{};
    if (GameObject* r = root.get()) r->SetActive(false);
    Time::SetTimeScale(savedTimeScale_);
    AudioListener::SetVolume(savedVolume_);
    Sim().Close(id, end);
}

AdOverlay& AddAdOverlay(Scene& scene) {
    using namespace ui;
    GameObject& canvas = scene.CreateObject("AdOverlayCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = AdOverlay::kCanvasOrder;
    AdOverlay& overlay = canvas.AddComponent<AdOverlay>();

    GameObject& root = AddImage(scene, "Overlay", canvas, Stretch(), kShade).gameObject();
    GameObject& card = AddPanel(scene, "Card", root, Centered({0, 20}, {760, 420}), Card(kCard)).gameObject();
    // The labels created with empty text are filled by Present and Refresh, through the references
    // stored here.
    overlay.title = AddLabel(scene, "Title", card, Centered({0, 160}, {700, 60}), "", TextRole::Title, kWhite);
    overlay.network = AddLabel(scene, "Network", card, Centered({0, 100}, {700, 36}), "", TextRole::Caption, kMuted);
    GameObject& art = AddPanel(scene, "HouseAd", card, Centered({0, -10}, {620, 150}), Card(kAccent)).gameObject();
    AddIcon(scene, "Icon", art, Centered({-240, 0}, {110, 110}), IconKind::Play, kWhite);
    AddLabel(scene, "Game", art, Centered({60, 20}, {440, 56}), "Tarmac Drift 2", TextRole::Heading, kWhite);
    AddLabel(scene, "Pitch", art, Centered({60, -30}, {440, 36}), "New cars. New deserts. Coming soon.",
             TextRole::Caption, kWhite);
    overlay.note = AddLabel(scene, "Note", card, Centered({0, -130}, {700, 36}), "", TextRole::Body, kMuted);
    overlay.countdown =
        AddLabel(scene, "Countdown", card, Centered({0, -176}, {400, 40}), "", TextRole::Heading, kAccent);
    Button& close = AddPanelButton(scene, "CloseBtn", root, At({1, 1}, {-150, -56}, {260, 68}), ButtonFace(kClose));
    // Bound by name, so the text must match the method name registered at the end of the file.
    close.onClick.AddBinding(overlay, "CloseClick");
    overlay.closeLabel = AddLabel(scene, "Label", close.gameObject(), Stretch(), "Close", TextRole::Body, kWhite);
    overlay.closeBtn = close.gameObject();
    overlay.root = root;
    // Hidden until Present, once everything under it has been built.
    root.SetActive(false);
    return overlay;
}

TD_REGISTER_COMPONENT(AdOverlay) {
    type.Field("root", &AdOverlay::root);
    type.Field("closeBtn", &AdOverlay::closeBtn);
    type.Property("showing", &AdOverlay::showing);
    type.Method("CloseClick", &AdOverlay::CloseClick);
}

}  // namespace td::ads
