// The rate, share and exit popups and the first-launch full-screen switch, on
// the framework objects of the boot scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/exit_popup.h"
#include "framework/full_screen_controller.h"
#include "framework/rate_btn_handler.h"
#include "framework/rate_page.h"
#include "framework/share_page.h"
#include "framework/web_view_controller.h"
#include "framework/welcome_gift_page.h"
#include "framework_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/rect_transform.h"

namespace td::testing {
namespace {

// Adds to the fixture short names for the three popups, key taps and a relaunch. The accessors
// dereference the static instance pointers on each call, so they follow a relaunch, while a
// reference kept by a test from before it does not.
class PopupsTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A first launch: the welcome gift is up and keeps the keys. Put away.
        if (WelcomeGiftPage* gift = WelcomeGiftPage::instance.get())
            gift->gameObject().SetActive(false);
    }
    RatePage& rate() { return *RatePage::instance; }
    SharePage& share() { return *SharePage::instance; }
    ExitPopUp& exit() { return *ExitPopUp::instance; }
    bool rateOpen() { return rate().gameObject().activeInHierarchy(); }
    bool shareOpen() { return share().gameObject().activeInHierarchy(); }
    bool coinsPopupOpen() { return popupOpen(); }

    // A new launch on the same saved data.
    void Relaunch() {
        // The old engine goes before the new one is built, so the two never exist together. Unlike
        // SetUp, nothing here reinstalls PlayerPrefs, which is how the saved flags and coins carry
        // over. Amounts set on the ad manager belong to the old objects and must be set again, and
        // the welcome gift is not put away as in SetUp.
        engine.reset();
        engine = std::make_unique<Engine>();
        Network::SetReachable(false);
        AddFrameworkObjects(engine->scenes().activeScene());
        Frames(1);
    }
    // One frame down and one frame up: without the second frame, two taps in a row would look like
    // one long press. A tap therefore costs 2/60 s, which the timed tests count.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    void TapPadBack() {
        Input::SetGamepadButton(GamepadButton::Back, true);
        Frames(1);
        Input::SetGamepadButton(GamepadButton::Back, false);
        Frames(1);
    }
    void RateWithStars(int stars) {
        ads().ShowRatePopUp();
        rate().StarClick(stars);
        // Follows the button the page offers for the count: 4 or 5 stars show the rate button,
        // fewer show the thank-you button. So 5 goes through RateClick and 2 would go through
        // ThankYouClick.
        if (stars >= 4)
            rate().RateClick();
        else
            rate().ThankYouClick();
    }
};

// The names are looked up as strings, so renaming a member or dropping its registration compiles
// and shows up only here.
TEST_F(PopupsTest, EveryNameIsRegistered) {
    const struct {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    } names[] = {
        {"RatePage",
         {"instance", "PopUp", "FillStars", "RateBtn", "ThankYouBtn", "Desc",
          "RateSuccessCallBack"},
         {"Open", "Close", "StarClick", "ThankYouClick", "RateClick"}},
        {"SharePage", {"instance", "PopUp", "CloseBtn", "Desc"}, {"Open", "Close", "ShareClick"}},
        {"ExitPopUp",
         {"instance", "ExitInNoNet", "PopUp", "YesBtn", "NoBtn", "isNativeExtiOpened"},
         {"NoClick", "YesClick"}},
        {"RateBtnHandler", {}, {"RateClicked", "SuccessCallBack", "FailCallBack"}},
        {"FullScreenController", {}, {"ShowFullScreen"}},
        {"AdManager", {}, {"ShowRatePopUp", "ShowSharePopUp"}},
    };
    for (const auto& n : names) {
        const TypeInfo* type = Registry::Get().Find(n.type);
        // A missing type ends the test, because the lookups below go through this pointer. A
        // missing field or method is only noted, so one run lists them all.
        ASSERT_NE(type, nullptr) << n.type;
        for (const char* f : n.fields) EXPECT_NE(type->FindField(f), nullptr) << n.type << "." << f;
        for (const char* m : n.methods)
            EXPECT_NE(type->FindMethod(m), nullptr) << n.type << "." << m;
    }
}

TEST_F(PopupsTest, ThePagesStartHiddenAndSurviveASceneLoad) {
    EXPECT_FALSE(rateOpen());
    EXPECT_FALSE(shareOpen());
    EXPECT_TRUE(exit().gameObject().activeInHierarchy());  // it watches the back key
    EXPECT_FALSE(exit().ExitInNoNet->activeSelf());
    LoadPage();
    // These stop the test before the helpers dereference an instance that did not survive the
    // load.
    ASSERT_TRUE(RatePage::instance);
    ASSERT_TRUE(SharePage::instance);
    ASSERT_TRUE(ExitPopUp::instance);
    ads().ShowRatePopUp();
    EXPECT_TRUE(rateOpen());
}

TEST_F(PopupsTest, StarCountsOutsideOneToFiveFillWhatThereIs) {
    const struct {
        int stars;
        int filled;
        bool rateButton;
    } cases[] = {{-3, 0, false}, {0, 0, false}, {1, 1, false}, {3, 3, false},
                 {4, 4, true},   {5, 5, true},  {9, 5, true}};
    // Counts are clamped to the stars that exist: -3 fills none and 9 fills five. The buttons
    // change over between 3 and 4, and exactly one of the two is shown in each row.
    for (const auto& c : cases) {
        ads().ShowRatePopUp();
        rate().StarClick(c.stars);
        int filled = 0;
        for (const Ref<GameObject>& star : rate().FillStars) filled += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(filled, c.filled) << c.stars;
        EXPECT_EQ(rate().RateBtn->activeSelf(), c.rateButton) << c.stars;
        EXPECT_EQ(rate().ThankYouBtn->activeSelf(), !c.rateButton) << c.stars;
        // Closing makes the next round start from a fresh ShowRatePopUp, so stars filled by this
        // row are not what the next one counts.
        rate().Close();
    }
}

TEST_F(PopupsTest, RatingAndSharingPayOnceAcrossTapsAndRestarts) {
    ads().RateCoins = 30;
    ads().ShareCoins = 40;
    RateWithStars(5);
    rate().RateClick();  // tapped again, though the page has closed
    ads().ShowSharePopUp();
    share().ShareClick();
    share().ShareClick();
    // Payment comes about two seconds after the click, so the total is read only after 2.5 s; read
    // at once, it would miss a second payment still on its way.
    Seconds(2.5f);
    // 30 for the rating and 40 for sharing. Paying a repeated tap as well would give 100, 110 or
    // 140.
    EXPECT_EQ(coins(), 70);

    Relaunch();
    // The relaunch made a new ad manager, so the amounts are set again. With them in place, an
    // unchanged total of 70 shows that the saved flags stopped the payment, not a missing amount.
    ads().RateCoins = 30;
    ads().ShareCoins = 40;
    RateWithStars(4);
    ads().ShowSharePopUp();
    share().ShareClick();
    Seconds(2.5f);
    EXPECT_EQ(coins(), 70);
    EXPECT_FALSE(coinsPopupOpen());
    EXPECT_TRUE(Debug::Contains("rated again: the rating was paid before"));
    EXPECT_TRUE(Debug::Contains("shared again: sharing was paid before"));
}

TEST_F(PopupsTest, ZeroOrNegativeCoinsPayNothingAndOpenNoPopup) {
    for (int amount : {0, -20}) {
        // The first round stores both flags. Without clearing them, the round for -20 would be
        // turned away as already paid and would say nothing about negative amounts.
        PlayerPrefs::DeleteAll();
        ads().RateCoins = amount;
        ads().ShareCoins = amount;
        RateWithStars(5);
        ads().ShowSharePopUp();
        share().ShareClick();
        Seconds(2.5f);
        EXPECT_EQ(coins(), 0) << amount;
        EXPECT_FALSE(coinsPopupOpen()) << amount;
        // The flags are stored even though nothing was paid: rating and sharing count as done
        // whatever the amount.
        EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
        EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
    }
}

TEST_F(PopupsTest, TheDelayedRatingPaysAfterTheSceneHasChanged) {
    ads().RateCoins = 30;
    RateWithStars(5);
    LoadPage();
    // With the one frame of LoadPage this is 115 frames, about 1.92 s after the rating; the next
    // 12 frames bring it to about 2.12 s. The payment must fall between the two, so the delay has
    // to live on something the scene change does not destroy.
    Seconds(1.9f);
    EXPECT_EQ(coins(), 0);
    Seconds(0.2f);
    EXPECT_EQ(coins(), 30);
    EXPECT_TRUE(coinsPopupOpen());
}

// A rate button on a page of its own canvas.
RateBtnHandler& AddRateButton(Scene& scene) {
    GameObject& canvas = scene.CreateObject("PageCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& button = scene.CreateObject("RateButton", &canvas.transform());
    button.AddComponent<RectTransform>();
    // The handler is added to the same object as this Button, which is how the tests reach it
    // through GetComponent.
    button.AddComponent<Button>();
    return button.AddComponent<RateBtnHandler>();
}

TEST_F(PopupsTest, ARateButtonOpensThePageAndTurnsOffOnceRated) {
    RateBtnHandler& handler = AddRateButton(engine->scenes().activeScene());
    // Runs a frame on the new component before its button state and its subscription are read.
    Frames(1);
    Button& button = *handler.GetComponent<Button>();
    EXPECT_TRUE(button.interactable);
    // The callback list is static, so it is not tied to one page or one button. A count of exactly
    // 1 means that this handler subscribed once.
    EXPECT_EQ(RatePage::RateSuccessCallBack.count(), 1);
    button.onClick.Invoke();
    EXPECT_TRUE(rateOpen());
    // Two stars take the thank-you path, without the rate button, and still count as a rating that
    // turns the button off.
    rate().StarClick(2);
    rate().ThankYouClick();
    EXPECT_FALSE(button.interactable);

    // disabled, it no longer listens
    handler.FailCallBack();
    // FailCallBack has just turned the button on again after the rating switched it off. That
    // makes the last check mean something: a handler still subscribed would turn it off once more
    // when five stars are given.
    handler.SetEnabled(false);
    EXPECT_EQ(RatePage::RateSuccessCallBack.count(), 0);
    RateWithStars(5);
    EXPECT_TRUE(button.interactable);
}

TEST_F(PopupsTest, ARateButtonStartsOffWhenThePlayerHasRated) {
    // Saved before the handler exists, so the handler finds the flag when it starts and needs no
    // callback to learn of the rating.
    PlayerPrefs::SetString("IsRated", "true");
    RateBtnHandler& handler = AddRateButton(engine->scenes().activeScene());
    Frames(1);
    Button& button = *handler.GetComponent<Button>();
    EXPECT_FALSE(button.interactable);
    // With no listener attached, even invoking onClick directly would not open the page.
    EXPECT_EQ(button.onClick.listenerCount(), 0);
}

TEST_F(PopupsTest, TheExitPanelSlidesInAndItsButtonsPopInLate) {
    Tap(KeyCode::Escape);  // nothing else takes the key here
    ASSERT_TRUE(exit().isNativeExtiOpened);
    Transform& yes = exit().YesBtn->transform();
    Transform& no = exit().NoBtn->transform();
    EXPECT_GT(exit().PopUp->transform().localPosition.y, 500.0f);  // two frames in
    // 21 frames after the 2 of the tap make 23, or 0.38 s. The 6 frames of the next step make 29,
    // or 0.48 s. The start of the yes button lies between them, while the no button must start
    // later still.
    Seconds(0.35f);  // 0.38 s after the key: both still in
    EXPECT_FLOAT_EQ(yes.localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(no.localScale.y, 0.0f);
    EXPECT_FLOAT_EQ(yes.localScale.z, 1.0f);
    Seconds(0.1f);  // 0.48 s: yes on its way, no not yet, the panel in place
    EXPECT_NEAR(exit().PopUp->transform().localPosition.y, 0.0f, 1e-3f);
    EXPECT_GT(yes.localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(no.localScale.x, 0.0f);
    Seconds(0.6f);
    EXPECT_NEAR(yes.localScale.x, 1.0f, 1e-3f);
    EXPECT_NEAR(no.localScale.y, 1.0f, 1e-3f);
}

TEST_F(PopupsTest, TheBackKeyTakesTheNativePanelOrTheWebExitPage) {
    WebViewController& web = *WebViewController::instance;
    // The web exit page needs both a network and a link; without either one the key opens the
    // native panel. A web page already showing comes before both and is simply closed.
    const struct {
        bool online;
        const char* exitLink;
        bool webShowing;  // the more-games page is up
        bool native;      // the key toggles the native panel, else goes to the web view
    } cases[] = {
        {false, "", false, true},
        {false, "https://corvane.example/exit", false, true},
        {true, "", false, true},
        {true, "https://corvane.example/exit", false, false},
        // offline with a web page showing: the key closes the page
        {false, "https://corvane.example/exit", true, false},
    };
    for (const auto& c : cases) {
        Network::SetReachable(c.online);
        ads().ExitLink = c.exitLink;
        web.showWebView = c.webShowing;
        // Cleared for each row, because the flags live on the shared web view and would otherwise
        // carry over from the row before.
        web.showExitView = false;
        exit().BackKeyPressed();
        EXPECT_EQ(exit().isNativeExtiOpened, c.native) << c.online << " " << c.exitLink;
        // The flag and the panel object must agree, since the next key toggles on that state.
        EXPECT_EQ(exit().ExitInNoNet->activeSelf(), c.native);
        if (c.native) {
            exit().BackKeyPressed();  // a second key closes it
            EXPECT_FALSE(exit().isNativeExtiOpened) << c.online << " " << c.exitLink;
            EXPECT_FALSE(exit().ExitInNoNet->activeSelf());
        } else if (c.webShowing) {
            EXPECT_FALSE(web.showWebView);
            EXPECT_FALSE(web.showExitView);
        } else {
            EXPECT_TRUE(web.showExitView);
            exit().BackKeyPressed();  // closes the exit page
            EXPECT_FALSE(web.showExitView);
            EXPECT_FALSE(exit().isNativeExtiOpened);
        }
    }
}

// A press could reach both the panel and the code that opens it. If both acted on it, the panel
// would close and open again in the same tap, so the state is checked after each one.
TEST_F(PopupsTest, EscapeAndThePadsBackOpenAndCloseThePanelOnceEach) {
    Tap(KeyCode::Escape);
    EXPECT_TRUE(exit().isNativeExtiOpened);
    // the panel's own keys take the next one: closed, not reopened
    Tap(KeyCode::Escape);
    EXPECT_FALSE(exit().isNativeExtiOpened);
    TapPadBack();
    EXPECT_TRUE(exit().isNativeExtiOpened);
    TapPadBack();
    EXPECT_FALSE(exit().isNativeExtiOpened);
}

TEST_F(PopupsTest, APageWithABackOfItsOwnKeepsTheKey) {
    Scene& scene = engine->scenes().activeScene();
    GameObject& canvas = scene.CreateObject("PageCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    int backs = 0;
    // The action keeps a reference to a local count, so no key may be handled after the test body
    // ends. TearDown destroys the engine without running another frame.
    canvas.AddComponent<FocusNavigator>().SetBackAction([&backs] { ++backs; });
    Frames(1);
    Tap(KeyCode::Escape);
    // Exactly one call for one tap: the page's action runs once and the exit panel stays shut.
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(exit().isNativeExtiOpened);
}

TEST_F(PopupsTest, NoClosesThePanelAndYesQuits) {
    exit().BackKeyPressed();
    exit().NoClick();
    EXPECT_FALSE(exit().isNativeExtiOpened);
    EXPECT_FALSE(exit().ExitInNoNet->activeSelf());
    EXPECT_FALSE(engine->quitRequested());
    exit().BackKeyPressed();
    exit().YesClick();
    EXPECT_TRUE(engine->quitRequested());
}

// The stored value marks the switch as done: 0 while it is under way, 1 once full screen is back.
// It is the saved 1 that keeps the next launch from switching.
TEST_F(PopupsTest, TheFullScreenSwitchRunsOnTheFirstLaunchOnly) {
    // this launch is the first: out of full screen at once, back in a second later
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(PlayerPrefs::GetInt("EnableFullScreen"), 0);
    Seconds(1.1f);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(PlayerPrefs::GetInt("EnableFullScreen"), 1);
    EXPECT_EQ(Screen::modeChanges(), 1);

    Relaunch();
    // Longer than the second the switch takes on a first launch, so a late change would still be
    // counted. The count starts from zero with the new engine.
    Seconds(1.5f);
    EXPECT_EQ(Screen::modeChanges(), 0);
}

}  // namespace
}  // namespace td::testing
