/*
 * Checks which scene the desktop program starts in. Each case sets the options and the build list,
 * then compares the chosen name. A scene asked for by name wins, then the practice option, then a
 * registered scene from the build list, and the practice course is the fallback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

void Nothing(Scene&) {}
// Registered during static initialisation, before any test runs. "NotBuilt" is deliberately left
// out, so listing it must lead to the fallback.
const bool kRegistered = SceneManager::RegisterScene("StartSceneBoot", Nothing);

struct StartCase {
    std::string scene;
    bool practice;
    std::vector<std::string> buildList;
    std::string expected;
};

class StartSceneTest : public ::testing::TestWithParam<StartCase> {
  protected:
    // The build list is shared by the whole process, so the one saved when the fixture was built
    // is put back for later tests.
    void TearDown() override { SceneManager::SetBuildList(saved_); }
    std::vector<std::string> saved_ = SceneManager::buildList();
};

TEST_P(StartSceneTest, ChoosesTheAskedThenTheBootSceneThenThePracticeCourse) {
    ASSERT_TRUE(kRegistered);
    const StartCase& c = GetParam();
    SceneManager::SetBuildList(c.buildList);
    DesktopOptions options;
    options.scene = c.scene;
    options.practice = c.practice;
    EXPECT_EQ(StartScene(options), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartSceneTest,
                         ::testing::Values(StartCase{"Garage", false, {"StartSceneBoot"}, "Garage"},
                                           StartCase{"", true, {"StartSceneBoot"}, "Practice"},
                                           StartCase{
                                               "", false, {"StartSceneBoot"}, "StartSceneBoot"},
                                           StartCase{"", false, {"NotBuilt"}, "Practice"},
                                           StartCase{"", false, {}, "Practice"}));

}  // namespace
}  // namespace td
