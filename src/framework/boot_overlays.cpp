/*
 * Builds two full-screen overlays in code, the loading screen and the welcome gift page, and wires
 * them to the objects that drive them. Both hang under one framework canvas, which is found in the
 * scene or created when absent. The loading screen is handed to the ad facade, hidden, while the
 * gift page is left active and gets references to its own parts. Objects are made from the outside
 * in, because each one needs its parent at creation.
 */
#include "framework/boot_overlays.h"

#include <string>

#include "framework/ad_manager.h"
#include "framework/dont_destroy_on_load.h"
#include "framework/popup_palette.h"
#include "framework/popup_style.h"
#include "framework/welcome_gift_page.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

using namespace popup_palette;
using ui::AddImage;
using ui::AddText;
using ui::Centered;

// The lookup uses a path with a leading slash, while the object created below takes the bare name.
// Both must change together, or the second overlay would not find the canvas made for the first.
constexpr const char* kFrameworkCanvas = "/FrameworkCanvas";
const Color kBackdrop{0.05f, 0.07f, 0.12f, 1.0f};
const Color kCoin{1.0f, 0.8f, 0.18f, 1.0f};
const Color kSoftWhite{0.82f, 0.86f, 0.94f, 1.0f};

// The framework canvas, or a canvas of the boot's own when a scene was built
// without it.
GameObject& FrameworkCanvas(Scene& scene) {
    if (GameObject* canvas = scene.Find(kFrameworkCanvas)) return *canvas;
    GameObject& canvas = scene.CreateObject("FrameworkCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Keeps a canvas made here across scene loads, so the overlays under it are not lost with the
    // first scene.
    canvas.AddComponent<DontDestroyOnLoad>();
    return canvas;
}

}  // namespace

void AddLoadingOverlay(Scene& scene, AdManager& ads) {
    GameObject& canvas = FrameworkCanvas(scene);
    GameObject& root = AddImage(scene, "Loading", canvas, ui::Stretch(), kBackdrop).gameObject();
    AddText(scene, "Title", root, Centered({0, 60}, {900, 90}), "TARMAC DRIFT",
            ui::TypeScale::kDisplay, kPanelEdge, true);
    AddText(scene, "Label", root, Centered({0, -40}, {600, 48}), "Loading...",
            ui::TypeScale::kHeading, kSoftWhite);
    // Hidden until the facade's start shows it.
    root.SetActive(false);
    // The facade switches the overlay through this reference; OpenMenuAd, for one, turns it off
    // before the menu ad opens.
    ads.Loading = root;
}

void AddWelcomeGiftPage(Scene& scene, int reward) {
    GameObject& canvas = FrameworkCanvas(scene);
    // The shade covers the screen and keeps presses off whatever lies below.
    GameObject& root =
        AddImage(scene, "WelcomeGiftPage", canvas, ui::Stretch(), kShade).gameObject();
    // Added before the card is built because the claim button's binding below needs the component
    // as its target.
    WelcomeGiftPage& page = root.AddComponent<WelcomeGiftPage>();

    // The contents go on the panel, while the edge is what the page later receives as its pop-up.
    // The vertical offsets fit the height of 388: the title reaches up to 138 + 26 = 164 and the
    // button down to -112 - 38 = -150, both within 194 of the centre.
    const popup_style::RimmedCard card = popup_style::AddRimmedCard(scene, root, {588, 388});
    GameObject& edge = *card.edge;
    GameObject& panel = *card.panel;

    AddText(scene, "Title", panel, Centered({0, 138}, {520, 52}), "Welcome Gift",
            ui::TypeScale::kHeading + 4, kWhite, true);
    Text& desc = AddText(scene, "Desc", panel, Centered({0, 82}, {520, 40}),
                         "Welcome to Tarmac Drift! Coins to start with:", 24, kPanelEdge);
    ui::AddIcon(scene, "CoinIcon", panel, Centered({-120, 6}, {64, 64}), IconKind::Coin, kCoin);
    // The reward is used here for display alone: 500 gives "500 Coins", and the number is not
    // passed to the page. The icon ends at -120 + 32 = -88 and this box starts at 40 - 120 = -80,
    // so left alignment keeps the text 8 units from the coin however many digits it has.
    AddText(scene, "RewardDesc", panel, Centered({40, 6}, {240, 56}),
            std::to_string(reward) + " Coins", 34, kWhite, true, TextAnchor::MiddleLeft);

    Button& claim = ui::AddButton(scene, "ClaimBtn", panel, Centered({0, -112}, {300, 76}), kGreen);
    // Bound by method name, so the string has to match the name WelcomeGiftPage registers for it.
    claim.onClick.AddBinding(page, "claimBtnClick");
    AddText(scene, "Label", claim.gameObject(), ui::Stretch(), "Claim", 30, kWhite, true);
    popup_style::Face(claim, kGreen, IconKind::Check);
    // Keys and pad: the focus on the claim button; the gift has no way out
    // but the claim.
    root.AddComponent<FocusNavigator>().SetDefault(claim);

    // The page gets its parts by reference here, after they exist, and does not have to search for
    // them by object name.
    page.PopUp = edge;
    page.ClaimBtn = claim.gameObject();
    page.Desc = desc;
}

}  // namespace td
