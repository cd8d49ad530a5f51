// The garage page of the menu scene: the shown car's panel (name and its
// speed, acceleration, handling and drift bars), the price tag, previous /
// next, buy (through the purchase confirmation) or play, the coins, the fuel
// and the refusal line.

#include <string>

#include "content/scenes/menu_pages.h"
#include "fuel/fuel_pages.h"
#include "fuel/total_energy.h"
#include "menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::menu_pages {
namespace {

using ui::AddElement;
using ui::AddImage;
using ui::AddText;
using ui::At;
using ui::Centered;
using ui::Stretch;

// One labelled row of a car's panel. The value goes to the fill unscaled, so it has to be a
// fraction: 0.75 fills 135 of the track's 180.
void SpecBar(Scene& scene, GameObject& panel, const char* label, float y, float value) {
    AddText(scene, label, panel, Centered({-100, y}, {180, 36}), label, 20, kDim, false,
            TextAnchor::MiddleLeft);
    GameObject& track =
        ui::AddPanel(scene, "Track", panel, Centered({90, y}, {180, 16}), ui::Pill(kGrey))
            .gameObject();
    // The bar covers the whole track and is cut off by its fill amount, so its size never has to
    // be worked out from the value.
    Image& bar = ui::AddPanel(scene, "Bar", track, Stretch(), ui::Pill(kAccent));
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = value;
}

// The panels of all the cars are built at the same place on the page, so each starts hidden; two
// active at once would overlap.
GameObject& SpecPanel(Scene& scene, GameObject& parent, int carNumber, const SpecValues& car) {
    GameObject& panel = ui::AddPanel(scene, "Spec" + std::to_string(carNumber), parent,
                                     At({0.0f, 0.5f}, {220, 40}, {400, 330}), ui::Card(kBar))
                            .gameObject();
    panel.SetActive(false);
    AddText(scene, "CarName", panel, Centered({0, 125}, {380, 50}), car.name, 34, kWhite, true);
    // The total is written out here and has to agree with the array of 20 that BuildGaragePage
    // takes.
    AddText(scene, "CarNumber", panel, Centered({0, 86}, {380, 30}),
            "CAR " + std::to_string(carNumber) + " OF 20", 20, kAccent, true);
    SpecBar(scene, panel, "SPEED", 36, car.speed);
    SpecBar(scene, panel, "ACCELERATION", -14, car.acceleration);
    SpecBar(scene, panel, "HANDLING", -64, car.handling);
    SpecBar(scene, panel, "DRIFT", -114, car.drift);
    return panel;
}

// The second step of buying: the page's BUY button is tied to ShowPurchasePopUp, and the purchase
// itself, BuyCar, hangs on the confirm button in here. The actions are given as text, so a renamed
// one must be changed here too.
GameObject& PurchasePopUp(Scene& scene, GameObject& page, MenuManager& menu, GameObject& canvas) {
    // Stretched over the page and mostly opaque, this dims the garage behind the question. The
    // panel is its child, so hiding the root hides both.
    GameObject& root =
        AddImage(scene, "PurchasePopUp", page, Stretch(), Color(0.02f, 0.03f, 0.06f, 0.72f))
            .gameObject();
    root.SetActive(false);
    GameObject& panel =
        ui::AddPanel(scene, "Panel", root, Centered({0, 0}, {560, 320}), ui::Card(kPanel))
            .gameObject();
    AddText(scene, "Title", panel, Centered({0, 100}, {500, 56}), "BUY THIS CAR?", 42, kWhite,
            true);
    AddText(scene, "Desc", panel, Centered({0, 30}, {500, 50}),
            "The price is taken from your coins", 26, kDim);
    FocusFirst(canvas, CaptionButton(scene, "ConfirmBtn", panel, {-120, -90}, {200, 80}, kGreen,
                                     "BUY", menu, "BuyCar", 34));
    CaptionButton(scene, "CancelBtn", panel, {120, -90}, {200, 80}, kRed, "CANCEL", menu,
                  "HidePurchasePopUp", 30);
    return root;
}

}  // namespace

// Builds the page hidden and hands the menu its changing parts along the way: coins, fuel bar,
// panels, price, buttons, refusal line and pop-up. The menu's fields are thus complete once this
// returns, not before.
GameObject& BuildGaragePage(Scene& scene, GameObject& canvas, MenuManager& menu,
                            const std::array<SpecValues, 20>& cars) {
    GameObject& page = AddElement(scene, "Garage", canvas, Stretch());
    page.SetActive(false);
    GameObject& bar =
        AddImage(scene, "TitleBar", page, At({0.5f, 1.0f}, {0, -50}, {1280, 100}), kBar)
            .gameObject();
    AddText(scene, "Title", bar, Centered({0, 0}, {700, 80}), "GARAGE", 48, kWhite, true);
    menu.carSelTotalCoinsTxt = CoinsLabel(scene, page, {1.0f, 1.0f}, {-140, -50});
    TotalEnergy& fuel = BuildFuelDisplay(scene, page, "EnergyBar", {-480, 310});
    menu.energyBar = fuel.gameObject();

    // Cleared first, so that building again does not append a second set. Afterwards specs[i]
    // belongs to cars[i], while its shown number is i + 1.
    menu.specs.clear();
    for (size_t i = 0; i < cars.size(); ++i)
        menu.specs.push_back(SpecPanel(scene, page, static_cast<int>(i) + 1, cars[i]));

    // The two arrows centre on x = 135, close to the column at 130 that holds the refusal line,
    // price and buy button.
    CaptionButton(scene, "PrevBtn", page, {-150, -40}, {90, 120}, kBlue, "<", menu, "OnPrev", 60);
    CaptionButton(scene, "NextBtn", page, {420, -40}, {90, 120}, kBlue, ">", menu, "OnNext", 60);

    GameObject& patch =
        ui::AddPanel(scene, "CostPatch", page, Centered({130, -200}, {320, 64}), ui::Pill(kBar))
            .gameObject();
    ui::AddIcon(scene, "CoinIcon", patch, Centered({-120, 0}, {44, 44}), IconKind::Coin, kGold);
    menu.carCostTxt =
        AddText(scene, "CarCostTxt", patch, Centered({20, 0}, {220, 56}), "0", 34, kGold, true);
    // Kept beside the text inside it, so that the coin and the pill can be switched together with
    // the price.
    menu.costPatch = patch;
    Button& buy = CaptionButton(scene, "BuyBtn", page, {130, -290}, {320, 90}, kGold, "BUY", menu,
                                "ShowPurchasePopUp", 40);
    // Buy ends at x = 290 and play starts at 320, so the two fit side by side whichever of them is
    // active.
    Button& play = CaptionButton(scene, "PlayBtn", page, {470, -290}, {300, 100}, kGreen, "PLAY",
                                 menu, "LoadGame", 46);
    menu.purchaseBtn = buy.gameObject();
    menu.playBtn = play.gameObject();
    CaptionButton(scene, "BackBtn", page, {-520, -300}, {200, 80}, kRed, "BACK", menu,
                  "ShowLevelSelection", 32);

    // Starts both empty and inactive, so the line takes no part in the page until there is a
    // refusal to show.
    Text& refusal =
        AddText(scene, "RefusalTxt", page, Centered({130, -130}, {700, 44}), "", 30, kRed, true);
    refusal.gameObject().SetActive(false);
    menu.refusalTxt = refusal;

    // Despite the name, what is built here is a plain line of text. The parent object is what the
    // menu holds, so switching it also switches the text.
    GameObject& particle =
        AddElement(scene, "PurchaseParticle", page, Centered({130, 40}, {600, 80}));
    particle.SetActive(false);
    AddText(scene, "Unlocked", particle, Stretch(), "NEW CAR UNLOCKED!", 48, kGold, true);
    menu.purchaseParticle = particle;
    // The canvas goes along as well as the page, because the confirm button is passed to
    // FocusFirst with it, like play and buy below.
    menu.purchasePopUp = PurchasePopUp(scene, page, menu, canvas);
    FocusFirst(canvas, play);
    FocusFirst(canvas, buy);
    return page;
}

}  // namespace td::menu_pages
