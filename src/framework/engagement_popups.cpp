/*
 * Builds the rate page, share page and exit popup as object trees under the framework canvas, plus
 * a root object for the full-screen switch. AddEngagementPopUps finds the canvas, which has to
 * exist by then, and calls one builder for each popup. A builder adds the component first, then
 * the card and the buttons bound to it by method name, and last fills the component's fields with
 * what it made. The rate and share roots carry the full-screen shade themselves, while the exit
 * popup keeps it on a child that can be hidden alone.
 */
#include "framework/engagement_popups.h"

#include <array>

#include "framework/dont_destroy_on_load.h"
#include "framework/exit_popup.h"
#include "framework/full_screen_controller.h"
#include "framework/popup_palette.h"
#include "framework/popup_style.h"
#include "framework/rate_page.h"
#include "framework/share_page.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

using namespace popup_palette;
using ui::AddImage;
using ui::AddText;
using ui::Centered;

constexpr int kStars = 5;
const Color kStarSlot{0.2f, 0.25f, 0.38f, 1.0f};
const Color kStarEmpty{0.55f, 0.6f, 0.72f, 1.0f};

using Card = popup_style::RimmedCard;

// A rimmed card centred on `parent`, `size` wide and high, with its title.
Card AddCard(Scene& scene, GameObject& parent, Vec2 size, const char* title) {
    const Card card = popup_style::AddRimmedCard(scene, parent, size);
    // The title's centre lies 58 below the card's top whatever the height: for the 420-high rate
    // card y is 210 - 58 = 152.
    AddText(scene, "Title", *card.panel, Centered({0, size.y * 0.5f - 58.0f}, {size.x - 60.0f, 52}),
            title, ui::TypeScale::kHeading + 4, kWhite, true);
    return card;
}

// The method is given by name, so it has to match one the target registers for reflection; the
// compiler does not check it. Face runs last, when the button already has its label.
Button& AddCaptioned(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
                     Color color, const char* caption, Component& target, const char* method,
                     IconKind icon) {
    Button& button = ui::AddButton(scene, name, parent, rect, color);
    button.onClick.AddBinding(target, method);
    AddText(scene, "Label", button.gameObject(), ui::Stretch(), caption, 28, kWhite, true);
    popup_style::Face(button, color, icon);
    return button;
}

// Hangs from the edge and not the panel, so it can overlap the card's corner and moves with the
// object the pages store as PopUp. The target must register a method called Close.
Button& AddClose(Scene& scene, GameObject& edge, Vec2 at, Component& target) {
    Button& close = ui::AddButton(scene, "CloseBtn", edge, Centered(at, {64, 64}), kRed);
    close.onClick.AddBinding(target, "Close");
    AddText(scene, "Label", close.gameObject(), ui::Stretch(), "X", 34, kWhite, true);
    popup_style::CloseFace(close);
    return close;
}

void AddRatePage(Scene& scene, GameObject& canvas) {
    GameObject& root = AddImage(scene, "RatePage", canvas, ui::Stretch(), kShade).gameObject();
    RatePage& page = root.AddComponent<RatePage>();
    const Vec2 size{640, 420};
    Card card = AddCard(scene, root, size, "Rate Us");
    Text& desc = AddText(scene, "Desc", *card.panel, Centered({0, 92}, {580, 44}), kRatePageText,
                         24, kPanelEdge);

    std::array<Button*, kStars> stars{};
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on the card: i = 0 gives x = -200, 2 gives 0 and 4 gives 200, with 16
        // between stars 84 wide. The 2.0 is the middle index of five, so it has to change along
        // with kStars.
        const float x = (static_cast<float>(i) - 2.0f) * 100.0f;
        Button& star = ui::AddButton(scene, "Star" + std::to_string(i + 1), *card.panel,
                                     Centered({x, 4}, {84, 84}), kStarSlot);
        ui::ApplyPanelStyle(*star.gameObject().GetComponent<Image>(), ui::ButtonFace(kStarSlot));
        // StarClick gets the star's number from 1 to 5, while FillStars is indexed from 0: star 3
        // is FillStars[2].
        star.onClick.AddBinding(page, "StarClick", {Value(i + 1)});
        ui::AddIcon(scene, "Empty", star.gameObject(), Centered({0, 0}, {60, 60}),
                    IconKind::StarEmpty, kStarEmpty);
        // Added after Empty at the same place and size, so a shown fill covers the empty star.
        GameObject& fill = ui::AddIcon(scene, "Fill", star.gameObject(), Centered({0, 0}, {60, 60}),
                                       IconKind::Star, kPanelEdge)
                               .gameObject();
        page.FillStars.push_back(fill);
        stars[static_cast<size_t>(i)] = &star;
    }
    // Both answers use this one rectangle; with both active, THANK YOU would cover RATE because it
    // is added later.
    const RectDef answer = Centered({0, -118}, {300, 72});
    Button& rate = AddCaptioned(scene, "RateBtn", *card.panel, answer, kGreen, "RATE", page,
                                "RateClick", IconKind::Star);
    Button& thanks = AddCaptioned(scene, "ThankYouBtn", *card.panel, answer, kGreen, "THANK YOU",
                                  page, "ThankYouClick", IconKind::Check);
    Button& close =
        AddClose(scene, *card.edge, {size.x * 0.5f - 14.0f, size.y * 0.5f - 14.0f}, page);
    popup_style::AddKeys(root, *stars[kStars - 1], close);

    page.PopUp = *card.edge;
    page.RateBtn = rate.gameObject();
    page.ThankYouBtn = thanks.gameObject();
    page.Desc = desc;
}

void AddSharePage(Scene& scene, GameObject& canvas) {
    GameObject& root = AddImage(scene, "SharePage", canvas, ui::Stretch(), kShade).gameObject();
    SharePage& page = root.AddComponent<SharePage>();
    const Vec2 size{600, 360};
    Card card = AddCard(scene, root, size, "Share");
    Text& desc = AddText(scene, "Desc", *card.panel, Centered({0, 50}, {540, 60}), kSharePageText,
                         26, kPanelEdge);
    Button& share = AddCaptioned(scene, "ShareBtn", *card.panel, Centered({0, -84}, {300, 76}),
                                 kGreen, "SHARE", page, "ShareClick", IconKind::Check);
    // For this 600 by 360 card the button's centre is at (286, 166); being 64 wide and high, it
    // reaches 18 past the card's right and top sides.
    Button& close =
        AddClose(scene, *card.edge, {size.x * 0.5f - 14.0f, size.y * 0.5f - 14.0f}, page);
    popup_style::AddKeys(root, share, close);

    page.PopUp = *card.edge;
    page.CloseBtn = close.gameObject();
    page.Desc = desc;
}

void AddExitPopUp(Scene& scene, GameObject& canvas) {
    // The root has no picture of its own: while the panel is hidden it covers nothing.
    GameObject& root = ui::AddElement(scene, "ExitPopUp", canvas, ui::Stretch());
    // The component sits on the root and not on the panel it hides, so LateUpdate goes on watching
    // the back key while the panel is inactive.
    ExitPopUp& exit = root.AddComponent<ExitPopUp>();
    GameObject& native = AddImage(scene, "ExitInNoNet", root, ui::Stretch(), kShade).gameObject();
    Card card = AddCard(scene, native, {560, 320}, "Exit");
    AddText(scene, "Question", *card.panel, Centered({0, 30}, {500, 60}), kExitQuestion, 26,
            kPanelEdge);
    Button& yes = AddCaptioned(scene, "YesBtn", *card.panel, Centered({-120, -88}, {200, 72}), kRed,
                               "YES", exit, "YesClick", IconKind::None);
    Button& no = AddCaptioned(scene, "NoBtn", *card.panel, Centered({120, -88}, {200, 72}), kGreen,
                              "NO", exit, "NoClick", IconKind::None);

    // Keys and pad on the panel: the focus starts on "no"; the back key
    // reaches the popup as the device's back does, and closes the panel.
    auto& navigator = native.AddComponent<FocusNavigator>();
    navigator.SetDefault(no);
    // Holds a Ref instead of the object itself, so the action does nothing if the popup has gone.
    navigator.SetBackAction([popup = Ref<ExitPopUp>(exit)] {
        if (ExitPopUp* p = popup.get()) p->BackKeyPressed();
    });

    native.SetActive(false);  // hidden until the back key
    exit.ExitInNoNet = native;
    exit.PopUp = *card.edge;
    exit.YesBtn = yes.gameObject();
    exit.NoBtn = no.gameObject();
}

}  // namespace

void AddEngagementPopUps(Scene& scene) {
    // In a scene that is already live the canvas has moved to the survivors.
    GameObject* canvas = scene.Find("/FrameworkCanvas");
    if (!canvas) canvas = Engine::Current().scenes().Find("/FrameworkCanvas");
    // Without a canvas nothing is added, the full-screen switch included, and the caller goes on
    // without these popups.
    if (!canvas) {
        Debug::LogError("engagement popups: no /FrameworkCanvas in the boot scene");
        return;
    }
    AddRatePage(scene, *canvas);
    AddSharePage(scene, *canvas);
    AddExitPopUp(scene, *canvas);

    // A root outside the canvas, so it needs a DontDestroyOnLoad of its own; the pages above
    // survive through the canvas's.
    GameObject& fullScreen = scene.CreateObject("FullScreenController");
    fullScreen.AddComponent<FullScreenController>();
    fullScreen.AddComponent<DontDestroyOnLoad>();
}

}  // namespace td
