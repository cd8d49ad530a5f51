// The boot sequence over launches on one saved store: the welcome gift on
// the first launch only, whether or not it was claimed; a build without the
// gift page skips it with a log line and still reaches the menu.

#include "framework/framework_fixture.h"
#include "framework/welcome_gift_page.h"
#include "platform/engine/game_object.h"

namespace td::testing {
namespace {

class BootSequenceTest : public FrameworkTest {
  protected:
    // A new launch on the same saved store.
    void Relaunch() {
        engine.reset();
        engine = std::make_unique<Engine>();
        AddFrameworkObjects(engine->scenes().activeScene());
        Frames(1);
    }
    bool GiftOnScreen() {
        WelcomeGiftPage* page = WelcomeGiftPage::instance.get();
        return page && page->gameObject().activeInHierarchy();
    }
};

TEST_F(BootSequenceTest, TheGiftComesOnTheFirstLaunchOnlyEvenWhenLeftUnclaimed) {
    EXPECT_TRUE(GiftOnScreen());
    Seconds(AdManager::kBootMenuWait + 1.0f);
    EXPECT_FALSE(ads().IsMenuLoaded) << "the boot waits on the gift";

    Relaunch();  // the first launch ended on the gift
    EXPECT_FALSE(GiftOnScreen());
    EXPECT_FALSE(PlayerPrefs::HasKey("totalMoney"));
    Seconds(AdManager::kBootMenuWait - 0.1f);
    EXPECT_FALSE(ads().IsMenuLoaded);
    Seconds(0.2f);
    EXPECT_TRUE(ads().IsMenuLoaded);
    EXPECT_EQ(ads().SessionCount, 1);
}

TEST_F(BootSequenceTest, AClaimedGiftPaysItsRewardAndNeverComesBack) {
    ads().WelcomeGiftReward = 250;
    WelcomeGiftPage::instance->claimBtnClick();
    EXPECT_EQ(coins(), 250);
    EXPECT_FALSE(GiftOnScreen());
    Relaunch();
    EXPECT_FALSE(GiftOnScreen());
    Seconds(AdManager::kBootMenuWait + 0.1f);
    EXPECT_EQ(coins(), 250);
    EXPECT_TRUE(ads().IsMenuLoaded);
}

TEST_F(BootSequenceTest, WithoutAGiftPageTheFirstLaunchSkipsItAndOpensTheMenu) {
    Debug::Clear();
    engine.reset();
    PlayerPrefs::Install(nullptr);
    engine = std::make_unique<Engine>();
    engine->scenes().activeScene().CreateObject("AdManager").AddComponent<AdManager>();
    Frames(1);
    EXPECT_TRUE(Debug::Contains("welcome gift skipped: no WelcomeGiftPage in the game"));
    EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
    Seconds(AdManager::kBootMenuWait + 0.1f);
    EXPECT_TRUE(ads().IsMenuLoaded);
}

}  // namespace
}  // namespace td::testing
