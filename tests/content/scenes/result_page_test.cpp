// The game's result page as the level scene holds it: every reference of
// Result wired, the page inside the 1280x720 canvas, its buttons calling the
// page, and continue reaching the menu through the loading scene.

#include "content/scenes/result_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ad_manager.h"
#include "framework/framework_objects.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/result.h"
#include "game/timer.h"
#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td {
namespace {

constexpr const char* kScene = "ResultPageTestLevel";

// The object names matter: the tests look up /PlayerCar and /Canvas/ResultPage by path, and the
// page hangs under this canvas.
void BuildLevel(Scene& scene) {
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("PlayerCar").AddComponent<KVD_CarControllerV3>();
    scene.CreateObject("Timer").AddComponent<Timer>().Minutes = 3.0f;
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    AddResultPage(scene, canvas);
}
TD_REGISTER_SCENE(kScene, BuildLevel);

class GameResultPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        // These flags are static and would otherwise carry one test's outcome into the next.
        GameManager::isLevelComplete = GameManager::isLevelFailed = false;
        engine = std::make_unique<Engine>();
        // The level built here adds no AdManager of its own, yet the video test reads one after
        // the load. The framework objects therefore go in first and get a frame before the scene
        // changes.
        AddFrameworkObjects(engine->scenes().activeScene());
        Frames(1);
        PlayerPrefs::SetInt("selectedLevel", 2);
        engine->scenes().LoadScene(kScene);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // The play's figures and outcome are set before the page is switched on, and one frame later
    // it has its texts. Exactly one of the two outcome flags is true. The reference returned
    // belongs to the level, so it must not be used once a button has led to another scene.
    Result& ShowPage(bool complete) {
        GameManager& flow = *GameManager::_instance;
        GameObject* car = engine->scenes().Find("/PlayerCar");
        car->GetComponent<KVD_CarControllerV3>()->totalDrift = 1234.0f;
        flow.currentPlayer = car;
        flow.starsCollected = 2;
        GameManager::isLevelComplete = complete;
        GameManager::isLevelFailed = !complete;
        GameObject* page = engine->scenes().Find("/Canvas/ResultPage");
        page->SetActive(true);
        Frames(1);
        return *page->GetComponent<Result>();
    }
    // Invokes the button's event directly, so the wiring is tested without depending on pointer
    // position or layout.
    static void Click(const Ref<GameObject>& button) {
        button->GetComponent<Button>()->onClick.Invoke();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(GameResultPageTest, IsBuiltHiddenWithEveryReferenceWired) {
    GameObject* page = engine->scenes().Find("/Canvas/ResultPage");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeSelf());
    Result& r = *page->GetComponent<Result>();
    // The lists hold pointers to the references themselves, so an unwired one shows up as a false
    // value without being followed.
    for (const Ref<Text>* text :
         {&r.resultTitleText, &r.driftScoreTxt, &r.edgeDriftScoreTxt, &r.timeScoreTxt,
          &r.driftFinishScoreTxt, &r.driftCoinsTxt, &r.edgeDriftCoinsTxt, &r.timeCoinsTxt,
          &r.driftFinishCoinsTxt, &r.levelRewardTxt, &r.totalRewardTxt})
        EXPECT_TRUE(*text);
    for (const Ref<GameObject>* object :
         {&r.star1, &r.star2, &r.star3, &r.starsBg, &r.doubleReward, &r.continueBtn, &r.retryBtn})
        EXPECT_TRUE(*object);
    EXPECT_FALSE(r.star1->activeSelf() || r.star2->activeSelf() || r.star3->activeSelf());
}

TEST_F(GameResultPageTest, ShowsACompletedPlayInsideTheCanvas) {
    Result& r = ShowPage(true);
    Frames(60);  // the entrance has played
    EXPECT_EQ(r.resultTitleText->text, "LEVEL COMPLETED");
    EXPECT_EQ(r.driftScoreTxt->text, "1234");
    // The first term is a tenth of the 1234 drift points set in ShowPage, with the fraction
    // dropped. The expected sum is 473.
    EXPECT_EQ(r.levelRewardTxt->text, std::to_string(123 + 0 + 50 + 300));
    const Rect screen{0, 0, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};
    for (GameObject* object : {r.starsBg.get(), r.doubleReward.get(), r.continueBtn.get(),
                               &r.resultTitleText->gameObject(), &r.totalRewardTxt->gameObject()}) {
        const Rect rect = ComputeCanvasRect(*object->GetComponent<RectTransform>());
        // An empty rectangle could lie within the screen and pass the next check, so it is ruled
        // out first.
        EXPECT_FALSE(rect.empty()) << object->name;
        // With both opposite corners inside the screen, the whole rectangle is inside.
        EXPECT_TRUE(screen.Contains(rect.min()) && screen.Contains(rect.max())) << object->name;
    }
    // The two buttons of a completed play lie side by side, apart.
    const Rect twice = ComputeCanvasRect(*r.doubleReward->GetComponent<RectTransform>());
    const Rect next = ComputeCanvasRect(*r.continueBtn->GetComponent<RectTransform>());
    EXPECT_LT(twice.x + twice.width, next.x);
}

TEST_F(GameResultPageTest, ContinueReachesTheMenuThroughTheLoadingScene) {
    Result& r = ShowPage(true);
    Click(r.continueBtn);
    // The scene change shows after a frame, so the name is read only then.
    Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), kLoadingScene);
    for (int i = 0; i < 60 && engine->scenes().activeSceneName() == kLoadingScene; ++i) Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), MenuOrStandIn());
}

TEST_F(GameResultPageTest, RetryReplaysTheLevelThroughTheLoadingScene) {
    // Retrying costs two energies: the 6 saved here have to be 4 after the click.
    PlayerPrefs::SetInt("NoOfEnergies", 6);
    Result& r = ShowPage(false);
    EXPECT_TRUE(r.retryBtn->activeSelf());
    Click(r.retryBtn);
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 4);
    for (int i = 0; i < 60 && engine->scenes().activeSceneName() != kScene; ++i) Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), kScene);
    EXPECT_EQ(PlayerPrefs::GetInt("selectedLevel"), 2);
}

TEST_F(GameResultPageTest, TheDoubleRewardButtonAsksForAVideo) {
    Result& r = ShowPage(true);
    Click(r.doubleReward);
    EXPECT_TRUE(Debug::Contains("---- MenuWatchVideo Click"));
    // The log line shows the click arrived; the pending reward shows that the request reached the
    // ad manager.
    EXPECT_TRUE(AdManager::instance->rewardPending());
}

}  // namespace
}  // namespace td
