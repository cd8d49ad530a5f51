/*
 * Builds the end-of-level screen in code: a full-screen shade carrying a card with the title,
 * three stars, four score rows, the reward and the buttons. AddResultPage puts the Result
 * component on the page first, because later steps store references to the new widgets in its
 * fields and bind the buttons to its methods. The texts, stars and buttons can then be reached
 * through those fields without a search by name. The small helpers add the repeated parts, and the
 * figures start at "0" as placeholders. The finished page is hidden just before its Result is
 * returned.
 */
#include "content/scenes/result_page.h"

#include <string>

#include "game/result.h"
#include "menu/widgets/popup_tweens.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

// Channels run from 0 to 1 in the order red, green, blue, alpha. At 0.78 alpha the shade lets
// about a fifth of the level show through.
const Color kShade{0.02f, 0.03f, 0.06f, 0.78f};
const Color kPanel{0.1f, 0.13f, 0.21f, 1.0f};
const Color kPanelEdge{0.98f, 0.62f, 0.16f, 1.0f};
const Color kRow{0.15f, 0.19f, 0.29f, 1.0f};
const Color kCoin{1.0f, 0.8f, 0.18f, 1.0f};
const Color kStar{1.0f, 0.86f, 0.2f, 1.0f};
const Color kStarSlot{0.2f, 0.24f, 0.34f, 1.0f};
const Color kGreen{0.22f, 0.7f, 0.32f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.12f, 1.0f};
const Color kRed{0.85f, 0.25f, 0.22f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGrey{0.7f, 0.74f, 0.82f, 1.0f};
const Color kTextShadow{0.0f, 0.0f, 0.0f, 0.4f};
const Color kIconShadow{0.0f, 0.0f, 0.0f, 0.3f};

using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Centered;
using ui::Stretch;

// Children of the panel are placed from its centre with y upwards, so they have -380 to 380 across
// and -310 to 310 in height to stay inside it.
constexpr float kPanelWidth = 760.0f;
constexpr float kPanelHeight = 620.0f;

// Gives an icon the soft shadow shared by the coins, the button icons and the earned stars. The
// empty star slots call ui::AddIcon directly and so go without it.
Image& IconAt(Scene& scene, const char* name, GameObject& parent, Vec2 at, float size,
              IconKind icon, Color color) {
    Image& image = ui::AddIcon(scene, name, parent, Centered(at, {size, size}), icon, color);
    image.shadowSize = 2.0f;
    image.shadowOffset = {1.5f, -2.0f};
    image.shadowColor = kIconShadow;
    return image;
}

void CoinIcon(Scene& scene, GameObject& parent, Vec2 at, float size) {
    IconAt(scene, "CoinIcon", parent, at, size, IconKind::Coin, kCoin);
}

// A button face with its icon at the left and its caption beside it.
GameObject& ButtonElement(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
                          Color color, IconKind icon, const char* caption, Result& target,
                          const char* method) {
    Button& button = ui::AddPanelButton(scene, name, parent, rect, ui::ButtonFace(color));
    // The method is passed as text, so the compiler can't check it: renaming one in Result means
    // changing the string given by the caller too.
    button.onClick.AddBinding(target, method);
    GameObject& g = button.gameObject();
    // The icon's centre lies 42 in from the left edge: for a 300-wide button that is -150 + 42 =
    // -108. This takes sizeDelta as the full width, which holds for a fixed-size rect such as
    // Centered gives, not for a stretched one.
    IconAt(scene, "Icon", g, {-0.5f * rect.sizeDelta.x + 42.0f, 2.0f}, 40.0f, icon, kWhite);
    Text& label =
        AddText(scene, "Label", g, RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 2}, {-60, 0}},
                caption, ui::TypeScale::kBody + 2, kWhite, true);
    label.shadowColor = kTextShadow;
    return g;
}

// One score row: its name, the score, a coin and the coins it pays.
void ScoreRow(Scene& scene, GameObject& panel, const char* name, const char* caption, float y,
              Ref<Text>& score, Ref<Text>& coins) {
    // A row is 680 wide, so its columns must fit in -340 to 340: caption -320 to -20, score up to
    // 140, coin icon 174 to 206, coins 215 to 325. The score is right-aligned and the coins
    // left-aligned, so both stay next to the icon whatever their digits.
    Image& row = AddImage(scene, name, panel, Centered({0, y}, {kPanelWidth - 80, 50}), kRow);
    row.cornerRadius = 12.0f;
    GameObject& g = row.gameObject();
    AddText(scene, "Caption", g, Centered({-170, 0}, {300, 44}), caption, 26, kGrey, false,
            TextAnchor::MiddleLeft);
    // The score and coins parameters refer to the caller's own fields, so these assignments fill
    // in Result directly.
    score = AddText(scene, "Score", g, Centered({60, 0}, {160, 44}), "0", 28, kWhite, true,
                    TextAnchor::MiddleRight);
    CoinIcon(scene, g, {190, 0}, 32);
    coins = AddText(scene, "Coins", g, Centered({270, 0}, {110, 44}), "0", 28, kCoin, true,
                    TextAnchor::MiddleLeft);
}

}  // namespace

Result& AddResultPage(Scene& scene, GameObject& canvas) {
    // The shade also keeps presses off the level below.
    GameObject& page = AddImage(scene, "ResultPage", canvas, Stretch(), kShade).gameObject();
    Result& result = page.AddComponent<Result>();

    // A card: the orange rim round a body a little lighter at the top.
    Image& edge = AddImage(scene, "Panel", page,
                           Centered({0, 10}, {kPanelWidth + 12, kPanelHeight + 12}), kPanelEdge);
    // The rim is 12 larger than the body, which shows 6 on each side. The radii, 30 here and 24 on
    // the body, differ by the same 6, so the rim keeps its width round the corners.
    edge.cornerRadius = 30.0f;
    edge.shadowSize = 24.0f;
    edge.shadowOffset = {0.0f, -10.0f};
    edge.shadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    Image& body = AddImage(scene, "Body", edge.gameObject(),
                           Centered({0, 0}, {kPanelWidth, kPanelHeight}), kPanel);
    body.cornerRadius = 24.0f;
    body.gradient = true;
    body.gradientColor = ui::Shade(kPanel, 0.75f);
    GameObject& panel = body.gameObject();

    Text& title = AddText(scene, "Title", panel, Centered({0, 270}, {700, 60}), "LEVEL COMPLETED",
                          ui::TypeScale::kTitle - 4, kWhite, true);
    title.shadowColor = kTextShadow;
    result.resultTitleText = title;

    // Stars: three slots, the stars inside hidden until revealed.
    Image& starsPlate = AddImage(scene, "StarsBg", panel, Centered({0, 190}, {330, 90}), kRow);
    // Half the plate's height of 90, which turns its ends into half circles.
    starsPlate.cornerRadius = 45.0f;
    GameObject& starsBg = starsPlate.gameObject();
    result.starsBg = starsBg;
    // Pointers to the three fields let the loop fill them by index; the order must match
    // starNames.
    Ref<GameObject>* stars[3] = {&result.star1, &result.star2, &result.star3};
    const char* starNames[3] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        // A dim star waits in each slot; the earned one covers it.
        Image& slot =
            ui::AddIcon(scene, "Slot", starsBg, Centered({-105.0f + 105.0f * i, 0}, {76, 76}),
                        IconKind::Star, kStarSlot);
        // The star is a child of its slot and equally large, so it covers the slot when shown, and
        // hiding it leaves the slot visible.
        Image& star =
            IconAt(scene, starNames[i], slot.gameObject(), {0, 0}, 76, IconKind::Star, kStar);
        star.gameObject().SetActive(false);
        *stars[i] = star.gameObject();
    }

    // The rows step down by 55 and are 50 high, leaving a gap of 5.
    ScoreRow(scene, panel, "DriftRow", "Drift", 110, result.driftScoreTxt, result.driftCoinsTxt);
    ScoreRow(scene, panel, "EdgeDriftRow", "Edge drift", 55, result.edgeDriftScoreTxt,
             result.edgeDriftCoinsTxt);
    ScoreRow(scene, panel, "TimeRow", "Time", 0, result.timeScoreTxt, result.timeCoinsTxt);
    ScoreRow(scene, panel, "FinishRow", "Finish", -55, result.driftFinishScoreTxt,
             result.driftFinishCoinsTxt);

    // The level's reward and the balance after it.
    AddText(scene, "RewardCaption", panel, Centered({-150, -120}, {300, 44}), "Level reward", 28,
            kWhite, true, TextAnchor::MiddleLeft);
    CoinIcon(scene, panel, {50, -120}, 38);
    result.levelRewardTxt = AddText(scene, "LevelReward", panel, Centered({170, -120}, {180, 44}),
                                    "0", 34, kCoin, true, TextAnchor::MiddleLeft);
    AddText(scene, "TotalCaption", panel, Centered({-150, -168}, {300, 36}), "Your coins", 24,
            kGrey, false, TextAnchor::MiddleLeft);
    result.totalRewardTxt = AddText(scene, "TotalReward", panel, Centered({170, -168}, {180, 36}),
                                    "0", 26, kWhite, false, TextAnchor::MiddleLeft);

    // This button spans -320 to -20 and continue spans 20 to 320, side by side at the same height.
    GameObject& doubleReward =
        ButtonElement(scene, "DoubleRewardBtn", panel, Centered({-170, -250}, {300, 76}), kGreen,
                      IconKind::Video, "2X REWARD", result, "WatchVideoFor2xReward");
    GameObject& continueBtn =
        ButtonElement(scene, "ContinueBtn", panel, Centered({170, -250}, {300, 76}), kOrange,
                      IconKind::Play, "CONTINUE", result, "Continue");
    // Retry spans -170 to 170 at the same height as the other two and overlaps both, so it is an
    // alternative to them, not a third button in the row. The fuel figure is only caption text and
    // must be kept in step with the real price by hand.
    GameObject& retryBtn =
        ButtonElement(scene, "RetryBtn", panel, Centered({0, -250}, {340, 76}), kRed,
                      IconKind::Restart, "RETRY  (2 FUEL)", result, "RetryGame");
    // Keys and pad: the focus starts on continue, else retry.
    if (auto* navigator = canvas.GetComponent<FocusNavigator>())
        for (GameObject* g : {&continueBtn, &retryBtn})
            navigator->AddDefault(*g->GetComponent<Button>());
    result.doubleReward = doubleReward;
    result.continueBtn = continueBtn;
    result.retryBtn = retryBtn;

    // The panel shrinks in from twice its size, then the buttons grow in.
    PopUpTweens& entrance = page.AddComponent<PopUpTweens>();
    entrance.popUpScaleTime = 0.4f;
    // The rim is the object to scale because the body and everything on it are its descendants and
    // follow it.
    entrance.tweenPopUpObjects = {edge.gameObject()};
    entrance.buttonScaleTime = 0.3f;
    entrance.buttonDelayTime = 0.3f;
    entrance.tweenButtonObjects = {doubleReward, continueBtn, retryBtn};

    // The stars were switched off one by one above, so showing the page does not reveal them.
    page.SetActive(false);  // the level flow shows it
    return result;
}

}  // namespace td
