// The fuel display, the refill popup and the bonus page as the menu builds
// them, in a scene beside the framework objects, with the wall clock moved.

#include "fuel/fuel_pages.h"

#include <gtest/gtest.h>

#include "framework/ad_manager.h"
#include "framework/framework_objects.h"
#include "fuel/bonus_alert_manager.h"
#include "fuel/bonus_page.h"
#include "fuel/energy_pop_up.h"
#include "fuel/fuel_store.h"
#include "fuel/pref_set_up_manager.h"
#include "fuel/sub_timer.h"
#include "fuel/total_energy.h"
#include "fuel_fixture.h"
#include "menu/widgets/scale_obj.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td::testing {
namespace {

class FuelPagesTest : public FuelTest {
  protected:
    void SetUp() override {
        FuelTest::SetUp();
        AddFrameworkObjects(scene());
        scene().CreateObject("PrefSetUp").AddComponent<PrefSetUpManager>();
        canvas = &scene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    TotalEnergy& Display(const char* name = "MenuFuel") {
        return BuildFuelDisplay(scene(), *canvas, name, {0, 300});
    }
    static std::string shown(TotalEnergy& d) { return d.totalEnergy->text; }
    // Follows the path one child at a time, so "PopUp/CloseBtn" looks up PopUp and then CloseBtn
    // under it, and a name that is not found ends the walk with null. The click is invoked on the
    // button directly, without any pointer input. A failed assertion returns from Press alone, and
    // the calling test carries on.
    static void Press(GameObject& root, const char* path) {
        Transform* at = &root.transform();
        std::string rest = path;
        while (at && !rest.empty()) {
            const size_t slash = rest.find('/');
            at = at->Find(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        ASSERT_NE(at, nullptr) << path;
        at->gameObject().GetComponent<Button>()->onClick.Invoke();
    }
    AdManager& ads() { return *AdManager::instance; }

    GameObject* canvas = nullptr;
};

TEST_F(FuelPagesTest, AFreshInstallShowsTheStoredCountThenGrantsAFullTank) {
    TotalEnergy& display = Display();
    // The first frame shows the stored count, which is 0 in an empty store. The grant shows up
    // within the next 0.2 s, which is 12 frames.
    Frames(1);
    EXPECT_EQ(shown(display), "0/10");
    Seconds(0.2f);
    EXPECT_EQ(shown(display), "10/10");
    EXPECT_FLOAT_EQ(display.energyBar->fillAmount, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("energyAssignKey"), 1);
    // The refill timer on the first-launch stamp found it expired: +2, cut back to 10.
    Seconds(1.0f);
    EXPECT_EQ(fuel(), 10);
    Seconds(1.0f);
    EXPECT_EQ(display.GetComponent<SubTimer>()->timeTextGui->text, "30:00");
}

struct DisplayCase {
    // `stored` is the saved count, `atStart` the text after one frame, and `refreshed` and `fill`
    // the state 12 frames later. The fill is the count out of 10, so 3 gives 0.3.
    int32_t stored;
    const char* atStart;
    const char* refreshed;
    float fill;
};

TEST_F(FuelPagesTest, TheDisplayCutsACountAboveTheTankAndShowsOneBelowAsItIs) {
    const DisplayCase cases[] = {
        {11, "11/10", "10/10", 1.0f},
        {10, "10/10", "10/10", 1.0f},
        {3, "3/10", "3/10", 0.3f},
        {-3, "0/10", "0/10", 0.0f},  // a negative saved count reads as 0
        {2147483647, "2147483647/10", "10/10", 1.0f},
    };
    // Marks the first-launch grant as done. Otherwise the full tank would replace the count each
    // case stores.
    PlayerPrefs::SetInt("energyAssignKey", 1);
    for (const DisplayCase& c : cases) {
        PlayerPrefs::SetInt("NoOfEnergies", c.stored);
        TotalEnergy& display = Display();
        display.GetComponent<SubTimer>()->updateDelay = 0.0f;  // no refills here
        Frames(1);
        EXPECT_EQ(shown(display), c.atStart) << c.stored;
        Seconds(0.2f);
        EXPECT_EQ(shown(display), c.refreshed) << c.stored;
        EXPECT_FLOAT_EQ(display.energyBar->fillAmount, c.fill) << c.stored;
        Object::Destroy(display.gameObject());
        // Runs a frame so that the destroyed display is gone before the next case stores its
        // count, which the old display could otherwise still cut.
        Frames(1);
    }
}

TEST_F(FuelPagesTest, TheRefillTimerAddsFuelWhenItsTimeHasPassedAndTheDisplayFollows) {
    PlayerPrefs::SetInt("energyAssignKey", 1);
    PlayerPrefs::SetInt("NoOfEnergies", 2);
    // A stamp 30 minutes ahead keeps the timer counting, so the first check sees the stored 2 with
    // nothing added.
    WriteStamp("CurrentLive", clock->NowLocal().AddMinutes(30));
    TotalEnergy& display = Display();
    Seconds(1.5f);
    EXPECT_EQ(shown(display), "2/10");
    EXPECT_EQ(display.GetComponent<SubTimer>()->timeTextGui->text, "30:00");
    AdvanceMinutes(30 + 95);  // expired 95 minutes ago: +2 and 3 whole periods
    Seconds(1.0f);
    // 2 stored, 2 for the expiry and 95 / 30 = 3 whole periods make 7. The new stamp counts from
    // the present, 11:35, so the 5 minutes left over are not carried into the next period.
    EXPECT_EQ(fuel(), 7);
    EXPECT_EQ(shown(display), "7/10");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 12:05:00");  // now + 30 min
}

TEST_F(FuelPagesTest, ShowAnimLightsTheFuelSpentMark) {
    TotalEnergy& display = Display();
    Frames(1);
    EXPECT_FALSE(display.fuelUsedAnimation->activeSelf());
    display.ShowAnim();
    EXPECT_TRUE(display.fuelUsedAnimation->activeSelf());
}

struct TitleCase {
    int32_t stored;
    const char* title;
};

TEST_F(FuelPagesTest, ThePopupTitleSaysWhetherTheTankIsFull) {
    EnergyPopUp& popup = BuildEnergyPopUp(scene(), *canvas);
    const TitleCase cases[] = {
        {0, "REFILL FUEL"}, {9, "REFILL FUEL"},  {10, "FUEL FULL"},
        {11, "FUEL FULL"},  {-3, "REFILL FUEL"},
    };
    for (const TitleCase& c : cases) {
        PlayerPrefs::SetInt("NoOfEnergies", c.stored);
        popup.gameObject().SetActive(true);
        EXPECT_EQ(popup.refillText->text, c.title) << c.stored;
        // The title is worked out when the popup is activated, so it has to be hidden before the
        // next case can show it again.
        popup.gameObject().SetActive(false);
    }
}

TEST_F(FuelPagesTest, WithNoVideoReadyThePopupStaysOpenAndTheFuelAsItWas) {
    // With the grant marked as done and one fuel stored, a wrongly paid refill would show as 2.
    PlayerPrefs::SetInt("energyAssignKey", 1);
    PlayerPrefs::SetInt("NoOfEnergies", 1);
    EnergyPopUp& popup = BuildEnergyPopUp(scene(), *canvas);
    popup.gameObject().SetActive(true);
    Frames(1);
    Press(popup.gameObject(), "PopUp/Panel/WatchVideoBtn");
    EXPECT_TRUE(Debug::Contains("Toast: Video not ready to display"));
    EXPECT_TRUE(Debug::Contains("no rewarded video for the fuel refill; fuel stays at 1"));
    EXPECT_EQ(fuel(), 1);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // A skipped video pays nothing either.
    ads().VideoWatchedSuccessfully(false);
    EXPECT_EQ(fuel(), 1);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    Press(popup.gameObject(), "PopUp/CloseBtn");
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(FuelPagesTest, ARewardedVideoAddsOneFuelClosesThePopupAndRefreshesEveryDisplay) {
    PlayerPrefs::SetInt("energyAssignKey", 1);
    PlayerPrefs::SetInt("NoOfEnergies", 10);
    TotalEnergy& menu = Display("MenuFuel");
    TotalEnergy& levels = Display("LevelSelectionFuel");
    for (TotalEnergy* d : {&menu, &levels}) d->GetComponent<SubTimer>()->updateDelay = 0.0f;
    // Hidden before its first frame, so it has had no update of its own. The text checked below
    // can come only from the refresh that follows the reward.
    levels.gameObject().SetActive(false);  // its page is hidden
    EnergyPopUp& popup = BuildEnergyPopUp(scene(), *canvas);
    popup.gameObject().SetActive(true);
    Seconds(0.5f);

    popup.WatchVideoToRefil();
    // The ad network answers later: the facade hands the answer on.
    Debug::Clear();
    ads().VideoWatchedSuccessfully(true);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_TRUE(Debug::Contains("Toast: +1 Fuel Successful..."));
    EXPECT_EQ(fuel(), 10);  // 11, then cut back by the refreshed displays
    EXPECT_EQ(shown(menu), "10/10");
    EXPECT_EQ(shown(levels), "10/10");

    // A full tank hides the payment, because 10 becomes 11 and is cut back to 10. Starting from 4
    // shows the amount: one fuel, giving 5 on both displays.
    PlayerPrefs::SetInt("NoOfEnergies", 4);
    popup.RewardEnergies();
    EXPECT_EQ(fuel(), 5);
    EXPECT_EQ(shown(menu), "5/10");
    EXPECT_EQ(shown(levels), "5/10");
}

TEST_F(FuelPagesTest, AVideoAnswerAfterThePopupIsGonePaysNothing) {
    PlayerPrefs::SetInt("NoOfEnergies", 3);
    EnergyPopUp& popup = BuildEnergyPopUp(scene(), *canvas);
    popup.gameObject().SetActive(true);
    Frames(1);
    popup.WatchVideoToRefil();
    Object::Destroy(popup.gameObject());
    // The frame lets the destruction take effect, so the answer below arrives when the popup that
    // asked for the video no longer exists.
    Frames(1);
    ads().VideoWatchedSuccessfully(true);
    EXPECT_EQ(fuel(), 3);
}

class BonusPageTest : public FuelPagesTest {
  protected:
    void SetUp() override {
        FuelPagesTest::SetUp();
        // Stored before the page is built so that the fuel counted in these tests starts from 0.
        // No test here calls Display(), whose refresh would cut the count at 10.
        PlayerPrefs::SetInt("NoOfEnergies", 0);
        page = &BuildBonusPage(scene(), *canvas);
    }
    SubTimer& five() { return *page->bonus5Minute; }
    SubTimer& day() { return *page->bonus24Hour; }
    static BonusAlertManager& alert(SubTimer& t) { return *t.GetComponent<BonusAlertManager>(); }
    static std::string label(SubTimer& t) { return t.timeTextGui->text; }
    // The pulse is read from whether the animation component is enabled, not from the current
    // scale.
    static bool pulsing(SubTimer& t) { return alert(t).anim->enabled(); }

    BonusPage* page = nullptr;
};

TEST_F(BonusPageTest, TheFiveMinuteBonusIsReadyAtFirstLaunchAndClaimedOnce) {
    // The bonus timers refresh about once a second, so 1.1 s covers one refresh and the next
    // second one more. That gives 2 fuel and then 4.
    Seconds(1.1f);
    EXPECT_EQ(label(five()), "READY");
    EXPECT_EQ(PlayerPrefs::GetInt("Bonus5MinuteReady"), 1);
    EXPECT_TRUE(alert(five()).IsGain());
    EXPECT_TRUE(pulsing(five()));
    EXPECT_EQ(fuel(), 2);
    Seconds(1.0f);  // unclaimed: every refresh adds the expiry fuel again
    EXPECT_EQ(fuel(), 4);

    const Vec3 rest{1.0f};
    Press(page->gameObject(), "Panel/Bonus5Minute/ClaimBtn");
    EXPECT_EQ(PlayerPrefs::GetString("Bonus5Minute"), "2026-03-14 09:35:00");
    EXPECT_EQ(PlayerPrefs::GetInt("Bonus5MinuteReady"), 0);
    EXPECT_FALSE(pulsing(five()));
    // The claim can stop the pulse at any point of its swing, so the scale has to be put back or
    // the icon would stay at an odd size.
    EXPECT_EQ(alert(five()).anim->transform().localScale, rest);
    // The stamp is now five minutes ahead, so this refresh adds nothing and the count stays at 4.
    Seconds(1.0f);
    EXPECT_EQ(fuel(), 4);
    EXPECT_EQ(label(five()), "05:00");

    Debug::Clear();
    Press(page->gameObject(), "Panel/Bonus5Minute/ClaimBtn");
    EXPECT_TRUE(Debug::Contains("you Dont Have Bonus Yet"));
    // A refused claim must leave the stamp alone, or repeated presses would keep pushing the bonus
    // further away.
    EXPECT_EQ(PlayerPrefs::GetString("Bonus5Minute"), "2026-03-14 09:35:00");

    // The clock lands exactly on the 09:35:00 stamp, and that already counts as expired: the bonus
    // is ready and the fuel goes from 4 to 6.
    AdvanceMinutes(5);
    Seconds(1.0f);
    EXPECT_TRUE(alert(five()).IsGain());
    EXPECT_TRUE(pulsing(five()));
    EXPECT_EQ(fuel(), 6);
}

TEST_F(BonusPageTest, TheDayBonusCountsDownADayFromFirstLaunchThenCanBeClaimed) {
    Seconds(1.1f);
    EXPECT_EQ(label(day()), "1 Days");
    EXPECT_FALSE(alert(day()).IsGain());
    Debug::Clear();
    Press(page->gameObject(), "Panel/Bonus24Hour/ClaimBtn");
    EXPECT_TRUE(Debug::Contains("you Dont Have Bonus Yet"));
    EXPECT_EQ(PlayerPrefs::GetString("Bonus2NextTime"), "2026-03-15 09:30:00");

    // 23 * 60 + 58.5 is 1438.5 minutes, which leaves 1.5 of the day's 1440.
    AdvanceMinutes(23 * 60 + 58.5);
    Seconds(1.0f);
    EXPECT_EQ(label(day()), "01:30");  // hours are not shown
    AdvanceMinutes(2);
    Seconds(1.0f);
    EXPECT_EQ(label(day()), "READY");
    EXPECT_TRUE(pulsing(day()));
    page->Claim24HourBonus();
    EXPECT_FALSE(alert(day()).IsGain());
    EXPECT_FALSE(pulsing(day()));
    // The clock has moved 1440.5 minutes, to 09:30:30 on the 15th. The next day is counted from
    // the moment of the claim and not from the old stamp, so the 30 seconds carry over.
    EXPECT_EQ(PlayerPrefs::GetString("Bonus2NextTime"), "2026-03-16 09:30:30");
}

TEST_F(BonusPageTest, AReadyBonusStaysReadyAcrossALaunchUntilClaimed) {
    Seconds(1.1f);
    ASSERT_TRUE(alert(five()).IsGain());
    // Next launch: a new engine over the same saved data, the clock an hour on.
    engine.reset();
    engine = std::make_unique<Engine>();
    AdvanceMinutes(60);
    // The old canvas went with its engine, so the pointer has to be replaced before the page is
    // built on it.
    canvas = &scene().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    page = &BuildBonusPage(scene(), *canvas);
    // No frame has run since the page was built, so the ready state must come from the saved data
    // and not from a timer refresh.
    EXPECT_TRUE(alert(five()).IsGain());
    page->Claim5MinuteBonus();
    EXPECT_FALSE(alert(five()).IsGain());
    EXPECT_EQ(PlayerPrefs::GetString("Bonus5Minute"), "2026-03-14 10:35:00");
}

}  // namespace
}  // namespace td::testing
