/*
 * Creates the boot scene's long-lived framework objects and gives them their settings.
 * AddFrameworkObjects makes the AdManager facade first and fills its fields, since the loading
 * overlay is given the facade and the gift page one of its values. The controllers created here
 * are roots, each with a DontDestroyOnLoad of its own. AddCoinsPopUp builds the shared canvas
 * together with the coins popup, so it has to run before the other overlays and pages that sit on
 * that canvas.
 */
#include "framework/framework_objects.h"

#include <string>

#include "framework/ad_controller.h"
#include "framework/ad_manager.h"
#include "framework/boot_overlays.h"
#include "framework/callbacks_controller.h"
#include "framework/coins_added_popup.h"
#include "framework/dont_destroy_on_load.h"
#include "framework/engagement_popups.h"
#include "framework/notification_controller.h"
#include "framework/play_services_controller.h"
#include "framework/popup_palette.h"
#include "framework/popup_style.h"
#include "framework/promotion_objects.h"
#include "framework/reminder_texts.h"
#include "framework/xml_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ads/ad_overlay.h"
#include "platform/sdk/push/notification_banner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

using namespace popup_palette;

const Color kCoin{1.0f, 0.8f, 0.18f, 1.0f};

using ui::AddImage;
using ui::AddText;
using ui::Centered;

// Leaves the button plain: the caller applies Face or CloseFace to the returned object's Button.
// The method must be a name CoinsAddedPopUp registers.
GameObject& ButtonElement(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
                          Color color, const char* caption, int captionSize,
                          CoinsAddedPopUp& target, const char* method) {
    Button& button = ui::AddButton(scene, name, parent, rect, color);
    button.onClick.AddBinding(target, method);
    AddText(scene, "Label", button.gameObject(), ui::Stretch(), caption, captionSize, kWhite, true);
    return button.gameObject();
}

// Returns the canvas and not the popup, since the notification banner is given the canvas later;
// the popup is reached through its instance.
GameObject& AddCoinsPopUp(Scene& scene) {
    GameObject& canvas = scene.CreateObject("FrameworkCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = kFrameworkCanvasOrder;
    canvas.AddComponent<DontDestroyOnLoad>();

    // The root covers the screen with a shade that also keeps presses off the page below.
    GameObject& root =
        AddImage(scene, "CoinsAddedPopUp", canvas, ui::Stretch(), kShade).gameObject();
    CoinsAddedPopUp& popup = root.AddComponent<CoinsAddedPopUp>();

    const popup_style::RimmedCard card = popup_style::AddRimmedCard(scene, root, {588, 388});
    GameObject& edge = *card.edge;
    GameObject& panel = *card.panel;

    AddText(scene, "Title", panel, Centered({0, 138}, {520, 52}), "Coins Added",
            ui::TypeScale::kHeading + 4, kWhite, true);
    Text& desc = AddText(scene, "Desc", panel, Centered({0, 82}, {520, 40}), "", 28, kPanelEdge);
    ui::AddIcon(scene, "CoinIcon", panel, Centered({-196, 6}, {64, 64}), IconKind::Coin, kCoin);
    // Centre 66 and width 432 put the left side at 66 - 216 = -150, which is 14 to the right of
    // the coin icon's end at -196 + 32 = -164. With left alignment the text starts there however
    // long the number is.
    Text& reward = AddText(scene, "RewardDesc", panel, Centered({66, 6}, {432, 56}), "", 34, kWhite,
                           true, TextAnchor::MiddleLeft);

    // The caption is fixed here from the constant, while the payment reads the facade's
    // RewardToWatchAnotherVideo. AddFrameworkObjects sets that from the same constant; a value
    // changed in one place only would make the two differ.
    const std::string watch = "Watch video  +" + std::to_string(kRewardToWatchAnotherVideo);
    GameObject& watchBtn =
        ButtonElement(scene, "WatchVideoBtn", panel, Centered({0, -112}, {340, 76}), kGreen,
                      watch.c_str(), 28, popup, "WatchVideoClick");
    popup_style::Face(*watchBtn.GetComponent<Button>(), kGreen, IconKind::Video);
    GameObject& close = ButtonElement(scene, "CloseBtn", edge, Centered({282, 182}, {64, 64}), kRed,
                                      "X", 34, popup, "Close");
    popup_style::CloseFace(*close.GetComponent<Button>());
    popup_style::AddKeys(root, *watchBtn.GetComponent<Button>(), *close.GetComponent<Button>());

    // PopUp is the edge, so the close button, which hangs from it, slides in with the card.
    popup.PopUp = edge;
    popup.CloseBtn = close;
    popup.Desc = desc;
    popup.RewardDesc = reward;
    return canvas;
}

}  // namespace

void AddFrameworkObjects(Scene& scene) {
    GameObject& facade = scene.CreateObject("AdManager");
    AdManager& ads = facade.AddComponent<AdManager>();
    ads.Game_Category = AdManager::GameCategory::Driving;
    ads.WelcomeGiftReward = kWelcomeGiftReward;
    ads.RewardToWatchAnotherVideo = kRewardToWatchAnotherVideo;
    ads.RateCoins = kRateCoins;
    ads.ShareCoins = kShareCoins;
    ads.RateDesc = kRateDesc;
    ads.ShareDesc = kShareDesc;
    ads.LcAdDelay = kLcAdDelay;
    ads.LfAdDelay = kLfAdDelay;
    ads.PreLfAdDelay = kPreLfAdDelay;
    ads.LsAdDelay = kLsAdDelay;
    ads.MgLink = kStudioGamesPage;
    // While this is not empty and a WebViewController exists, an online back key goes to the web
    // view, unless the native panel is already open.
    ads.ExitLink = kStudioGamesPage;
    facade.AddComponent<DontDestroyOnLoad>();

    GameObject& callbacks = scene.CreateObject("CallbacksController");
    callbacks.AddComponent<CallbacksController>();
    callbacks.AddComponent<DontDestroyOnLoad>();

    GameObject& adapter = scene.CreateObject("AdController");
    adapter.AddComponent<AdController>();
    adapter.AddComponent<DontDestroyOnLoad>();
    ads::AddAdOverlay(scene).gameObject().AddComponent<DontDestroyOnLoad>();

    GameObject& reader = scene.CreateObject("XMLReader");
    reader.AddComponent<XMLReader>();
    reader.AddComponent<DontDestroyOnLoad>();

    GameObject& notifications = scene.CreateObject("NotificationController");
    SetReminderTexts(notifications.AddComponent<NotificationController>());
    notifications.AddComponent<DontDestroyOnLoad>();

    AddPlayServices(scene);
    // Has to come before the pages below: AddEngagementPopUps looks for /FrameworkCanvas by path
    // and adds nothing if it is not there.
    GameObject& canvas = AddCoinsPopUp(scene);
    AddLoadingOverlay(scene, ads);
    AddWelcomeGiftPage(scene, ads.WelcomeGiftReward);
    AddPromotionObjects(scene);
    AddEngagementPopUps(scene);
    push::AddNotificationBanner(scene, canvas);
}

}  // namespace td
