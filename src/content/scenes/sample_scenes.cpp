// The framework's sample scenes that the game carries: the sample menu
// "MenuSample", whose one button opens the ad diagnostics page
// "AdsCheckPage" (each network's interstitial and video loaded and shown on
// their own, network 1's integration validated), whose back button returns
// to the sample menu. No scene of the game leads to them; `drift --scene
// MenuSample` opens them.

#include "framework/ads_check_sample_page.h"
#include "framework/ads_display_check.h"
#include "framework/popup_palette.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

using namespace popup_palette;
using ui::AddText;
using ui::Centered;

// Used both to register the scene and to load it, so the two names can't drift apart.
constexpr const char* kAdsCheckScene = "AdsCheckPage";
const Color kBackdrop{0.07f, 0.09f, 0.14f, 1.0f};
const Color kBlue{0.2f, 0.42f, 0.78f, 1.0f};
const Color kGrey{0.72f, 0.75f, 0.82f, 1.0f};

// The sample menu's one way on: the ad diagnostics page.
class SampleMenuPage : public Component {
  public:
    void OpenAdsCheck() { Engine::Current().scenes().LoadScene(kAdsCheckScene); }
};

// Makes the method reachable by name. The string must equal the one BuildMenuSample passes for its
// button, since that binding is made by text.
TD_REGISTER_COMPONENT(SampleMenuPage) {
    type.Method("OpenAdsCheck", &SampleMenuPage::OpenAdsCheck);
}

// Sets up what both sample scenes share and returns the backdrop, not the canvas: callers hang
// their widgets and page component on it, so these lie over the background.
GameObject& SampleCanvas(Scene& scene, const char* title) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& back =
        ui::AddImage(scene, "Backdrop", canvas, ui::Stretch(), kBackdrop).gameObject();
    AddText(scene, "Title", back, Centered({0, 300}, {1000, 60}), title, ui::TypeScale::kTitle - 8,
            kWhite, true);
    return back;
}

// The target is any Component, which lets both pages use this helper; the method has to be one
// known by that name on the target's type. AddButton must have put an Image on the button's
// object, as the last step styles it through the pointer directly.
void AddSampleButton(Scene& scene, GameObject& parent, const char* name, Vec2 at, Vec2 size,
                     Color color, const char* caption, Component& target, const char* method) {
    Button& button = ui::AddButton(scene, name, parent, Centered(at, size), color);
    button.onClick.AddBinding(target, method);
    AddText(scene, "Label", button.gameObject(), ui::Stretch(), caption, 24, kWhite, true);
    ui::ApplyPanelStyle(*button.GetComponent<Image>(), ui::ButtonFace(color));
}

void BuildMenuSample(Scene& scene) {
    GameObject& back = SampleCanvas(scene, "Framework samples");
    // Added before the button, which needs the component as its binding target.
    SampleMenuPage& page = back.AddComponent<SampleMenuPage>();
    AddText(scene, "Note", back, Centered({0, 200}, {1000, 40}),
            "The studio framework's own pages, for checking an integration.", 24, kGrey);
    AddSampleButton(scene, back, "AdsCheckBtn", {0, 40}, {360, 80}, kBlue, "Ads check", page,
                    "OpenAdsCheck");
}

// One cell of the ads page's button table. A null name marks an empty cell, and its other two
// fields are then not read.
struct CheckButton {
    const char* name;
    const char* caption;
    const char* method;
};

void BuildAdsCheckPage(Scene& scene) {
    GameObject& back = SampleCanvas(scene, "Ads check");
    AdsCheckSamplePage& page = back.AddComponent<AdsCheckSamplePage>();
    // The page reaches its checker through this field, so it is set before the buttons that call
    // the page are made.
    page.check = back.AddComponent<AdsDisplayCheck>();

    // One column per network, in rotation-code order.
    const char* networks[3] = {"Ferrow (1)", "Pellix (2)", "Vanta (3)"};
    // The outer index is the network, matching the order of the networks array, and the inner one
    // the row from the top. Networks offer different sets of checks: the third has two, so its
    // column is padded with null cells to reach four.
    const CheckButton columns[3][4] = {
        {{"FerrowInterstitialLoad", "Load interstitial", "FerrowInterstitialLoad"},
         {"FerrowInterstitialShow", "Show interstitial", "FerrowInterstitialShow"},
         {"FerrowVideoShow", "Show video", "FerrowVideoShow"},
         {"FerrowValidate", "Validate integration", "FerrowValidate"}},
        {{"PellixInterstitialLoad", "Load interstitial", "PellixInterstitialLoad"},
         {"PellixInterstitialShow", "Show interstitial", "PellixInterstitialShow"},
         {"PellixVideoLoad", "Load video", "PellixVideoLoad"},
         {"PellixVideoShow", "Show video", "PellixVideoShow"}},
        {{"VantaInterstitialShow", "Show interstitial", "VantaInterstitialShow"},
         {"VantaVideoShow", "Show video", "VantaVideoShow"},
         {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}},
    };
    for (int c = 0; c < 3; ++c) {
        // Columns centre on -380, 0 and 380; with buttons 320 wide that leaves 60 between them.
        // The rows below go down by 96 from 120, to 24, -72 and -168, so buttons 72 high stand 24
        // apart.
        const float x = -380.0f + 380.0f * static_cast<float>(c);
        AddText(scene, networks[c], back, Centered({x, 200}, {340, 40}), networks[c],
                ui::TypeScale::kHeading - 6, kPanelEdge, true);
        for (int r = 0; r < 4; ++r) {
            const CheckButton& b = columns[c][r];
            // Skips the padding cells, which have no text or method to build a button from.
            if (!b.name) continue;
            AddSampleButton(scene, back, b.name, {x, 120.0f - 96.0f * static_cast<float>(r)},
                            {320, 72}, kGreen, b.caption, page, b.method);
        }
    }
    // Placed at the title's height on the left, apart from the check columns.
    AddSampleButton(scene, back, "BackBtn", {-520, 300}, {180, 64}, kRed, "Back", page, "Back");
}

}  // namespace

// Ties each scene name to the function that fills the scene. The menu page opens the ads page by
// name through the scene manager and never calls its builder itself.
TD_REGISTER_SCENE(AdsCheckSamplePage::kSampleMenuScene, BuildMenuSample);
TD_REGISTER_SCENE(kAdsCheckScene, BuildAdsCheckPage);

}  // namespace td
