/*
 * Builds the promotion widgets in code and connects them to their components. AddPromotionObjects
 * creates the root objects, then one helper each adds the social panel, the games strip and the
 * menu ad to the shared canvas. Each helper adds its component first, because the buttons made
 * after it bind to that component by method name, and also gives the component references to the
 * widgets it works with. A bound method renamed in a component has to be renamed here too.
 */
#include "framework/promotion_objects.h"

#include <string>

#include "framework/dont_destroy_on_load.h"
#include "framework/lc_more_games.h"
#include "framework/menu_ad_page.h"
#include "framework/popup_palette.h"
#include "framework/remote_config.h"
#include "framework/social_buttons.h"
#include "framework/web_view_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/sdk/webview/web_view_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

using namespace popup_palette;
using ui::AddIcon;
using ui::AddImage;
using ui::AddLabel;
using ui::At;
using ui::Centered;
using ui::Stretch;
using ui::TextRole;

const Color kCoin{1.0f, 0.8f, 0.18f, 1.0f};

void AddMenuAdPage(Scene& scene, GameObject& canvas) {
    // The full-canvas shade is the page's root, so hiding that one object hides the picture and
    // the close button with it.
    Image& shade = AddImage(scene, "MenuAdPage", canvas, Stretch(), kShade);
    GameObject& root = shade.gameObject();
    MenuAdPage& page = root.AddComponent<MenuAdPage>();
    // The remote picture is 2:1; it is shown stretched over this frame.
    Image& picture = AddImage(scene, "MenuAdImg", root, Centered({0, 0}, {1120, 560}), kWhite);
    Button& click = picture.gameObject().AddComponent<Button>();
    click.onClick.AddBinding(page, "MenuAdClick");
    // The picture's top right corner is at (560, 280) from the centre; a 72-unit button centred at
    // (590, 310) overlaps it by only 6 units each way, leaving the picture free to tap.
    Button& close = ui::AddButton(scene, "CloseBtn", root, Centered({590, 310}, {72, 72}), kRed);
    close.onClick.AddBinding(page, "Close");
    AddIcon(scene, "Icon", close.gameObject(), Centered({0, 0}, {40, 40}), IconKind::Close, kWhite);
    page.MenuAdImg = picture;
    page.CloseBtn = close.gameObject();
}

void AddMoreGamesStrip(Scene& scene, GameObject& canvas) {
    GameObject& strip =
        ui::AddElement(scene, "LCMoreGames", canvas, At({1, 0}, {-200, 130}, {360, 210}));
    LCMoreGames& games = strip.AddComponent<LCMoreGames>();
    AddLabel(scene, "Title", strip, At({0.5f, 1}, {0, -16}, {360, 32}), "MORE GAMES",
             TextRole::Caption, kPanelEdge);
    for (int i = 0; i < kMaxMoreGames; ++i) {
        const std::string name = "MG" + std::to_string(i);
        // The slots share one rectangle, so two active at once would cover each other; all start
        // inactive.
        Image& slot = AddImage(scene, name, strip, At({0.5f, 0}, {0, 85}, {340, 170}), kWhite);
        Button& button = slot.gameObject().AddComponent<Button>();
        // The index travels with the click, so one method serves the whole strip, and it equals
        // the slot's place in MGList.
        button.onClick.AddBinding(games, "MGBtnClick", {Value(i)});
        slot.gameObject().SetActive(false);
        games.MGList.push_back(slot.gameObject());
    }
}

void AddSocialPanel(Scene& scene, GameObject& canvas) {
    // Bottom right, over the showroom floor: the main page's buttons fill the left.
    GameObject& panel =
        ui::AddElement(scene, "SocialBtns", canvas, At({1, 0}, {-190, 70}, {300, 80}));
    SocialBtnsController& social = panel.AddComponent<SocialBtnsController>();
    struct Service {
        const char* name;
        const char* caption;
        Color face;
        const char* method;
    };
    const Service services[] = {
        {"FacebookBtn", "Like us", {0.23f, 0.35f, 0.6f, 1.0f}, "FacebookBtnClick"},
        {"YoutubeBtn", "Subscribe", {0.8f, 0.12f, 0.12f, 1.0f}, "YoutubeBtnClick"},
        {"TwitterBtn", "Follow us", {0.1f, 0.6f, 0.9f, 1.0f}, "TwitterBtnClick"},
        {"InstagramBtn", "Follow us", {0.75f, 0.2f, 0.55f, 1.0f}, "InstagramBtnClick"},
    };
    // This array and the next follow the order of the services above, since one index ties a
    // button and its coin text to the right fields; a service moved in one has to move in all
    // three.
    Ref<GameObject>* buttons[] = {&social.FacebookBtn, &social.YoutubeBtn, &social.TwitterBtn,
                                  &social.InstagramBtn};
    Ref<Text>* coins[] = {&social.FBCoinsTxt, &social.YoutubeCoinsTxt, &social.TwitterCoinsTxt,
                          &social.InstagramCoinsTxt};
    for (int i = 0; i < 4; ++i) {
        // Each button fills the whole 300 by 80 panel, so the four lie in the same place and start
        // inactive.
        Button& button = ui::AddPanelButton(scene, services[i].name, panel, Stretch(),
                                            ui::ButtonFace(services[i].face));
        button.onClick.AddBinding(social, services[i].method);
        // Across the 300 units, measured from the centre: caption -140 to 40, icon 53 to 87,
        // amount 88 to 148, just inside the edge at 150.
        AddLabel(scene, "Label", button.gameObject(), Centered({-50, 0}, {180, 60}),
                 services[i].caption, TextRole::Body, kWhite);
        AddIcon(scene, "CoinIcon", button.gameObject(), Centered({70, 0}, {34, 34}), IconKind::Coin,
                kCoin);
        *coins[i] = AddLabel(scene, "Coins", button.gameObject(), Centered({118, 0}, {60, 50}), "",
                             TextRole::Body, kWhite, TextAnchor::MiddleLeft);
        *buttons[i] = button.gameObject();
        button.gameObject().SetActive(false);
    }
    social.FBRewardCoins = kSocialRewardCoins;
    social.YoutubeRewardCoins = kSocialRewardCoins;
    social.TwitterRewardCoins = kSocialRewardCoins;
    social.InstagramRewardCoins = kSocialRewardCoins;
}

}  // namespace

void AddPromotionObjects(Scene& scene) {
    GameObject& controller = scene.CreateObject("WebViewController");
    controller.AddComponent<WebViewController>();
    controller.AddComponent<DontDestroyOnLoad>();
    webview::AddWebViewOverlay(scene).gameObject().AddComponent<DontDestroyOnLoad>();

    GameObject& canvas = scene.CreateObject("PromotionCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = kPromotionCanvasOrder;
    // Marking the canvas is enough for the three parts below: they are its children and stay with
    // it across scene loads.
    canvas.AddComponent<DontDestroyOnLoad>();
    AddSocialPanel(scene, canvas);
    AddMoreGamesStrip(scene, canvas);
    AddMenuAdPage(scene, canvas);
}

}  // namespace td
