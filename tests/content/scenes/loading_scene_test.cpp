// The game's loading scene with the game's scenes: the build list, the tips,
// and a load from the boot scene's survivors to the practice course and to
// a scene the build does not have.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td {
namespace {

// Runs the loading scene with the scenes the game registers, from the request to the scene it ends
// on. Loading::LoadThrough names the target and opens the loading scene, and the frames that
// follow carry the load onward. A target the build lacks leads to the menu with a logged error.
// The tests wait on the active scene's name with a limit of 60 frames, so a load that hangs fails
// instead of blocking the run.
class GameLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        // The target is static and outlives a test, so it is cleared to keep one test's request
        // out of the next.
        Loading::nextlevel.clear();
        engine = std::make_unique<Engine>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    std::string sceneName() { return engine->scenes().activeSceneName(); }

    std::unique_ptr<Engine> engine;
};

TEST_F(GameLoadingTest, TheBuildListHasTheBootAtZeroAndTheMenuAtOne) {
    const auto& list = SceneManager::buildList();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], "Boot");
    EXPECT_TRUE(SceneManager::HasScene(list[0]));
    EXPECT_EQ(list[1], "Menu");
    // Places 0 and 1 belong to the boot and the menu, so the loading scene has to come later.
    EXPECT_GE(SceneManager::BuildIndexOf(kLoadingScene), 2);
    EXPECT_TRUE(SceneManager::HasScene(kLoadingScene));
}

TEST_F(GameLoadingTest, OpensWithAnEmptyBarAndADrivingTip) {
    Loading::LoadThrough("Practice");
    Frames(2);
    Loading* loading = Object::FindObjectOfType<Loading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->fillBar && loading->progressTxt && loading->hintTxt);
    EXPECT_EQ(loading->fillBar->fillAmount, 0.0f);
    EXPECT_EQ(loading->progressTxt->text, "0%");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the prefix.
    EXPECT_EQ(loading->hintTxt->text.rfind("Tip : ", 0), 0u);

    // The set drops repeated tips, so the count below is of different ones.
    const std::set<std::string> tips(loading->hintTxts.begin(), loading->hintTxts.end());
    EXPECT_GE(tips.size(), 12u) << "twelve different tips at least";
    for (const std::string& tip : tips) {
        EXPECT_GT(tip.size(), 20u) << tip;
        EXPECT_LE(tip.size(), 90u) << "fits the tip line: " << tip;
    }
}

TEST_F(GameLoadingTest, GoesOnToThePracticeCourse) {
    // Build index 0 is the boot scene. It gets three frames so that what it leaves behind is
    // present during the load.
    engine->scenes().LoadScene(0);
    Frames(3);
    Loading::LoadThrough("Practice");
    for (int i = 0; i < 60 && sceneName() != "Practice"; ++i) Frames(1);
    EXPECT_EQ(sceneName(), "Practice");
    // The failed load in the next test logs a line with this prefix; a good load must not.
    EXPECT_FALSE(Debug::Contains("Loading:"));
}

TEST_F(GameLoadingTest, ASceneTheBuildDoesNotHaveEndsOnTheMenu) {
    Loading::LoadThrough("NoSuchScene");
    for (int i = 0; i < 60 && sceneName() != MenuOrStandIn(); ++i) Frames(1);
    EXPECT_EQ(sceneName(), MenuOrStandIn());
    EXPECT_TRUE(Debug::Contains("Loading: \"NoSuchScene\" is not a scene to go on to"));
}

}  // namespace
}  // namespace td
