// The loading scene on a headless engine: its first frame, the bar and the
// percentage following the background load, and where it goes when the
// destination is missing, unknown or itself.

#include "menu/loading/loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td {
namespace {

// Scenes registered below under these names: one for a load to end on, one to take the menu's
// place when the menu is not built.
constexpr const char* kDestination = "LoadingTestDestination";
constexpr const char* kStandIn = "LoadingTestStandIn";
const std::vector<std::string> kTips = {"first tip", "second tip", "third tip"};

// Tips left empty by the next build of the test loading scene.
bool g_noTips = false;

// What the player sees in one frame.
struct Shown {
    // The probe adds one of these per frame while the loading scene is up, so the list is a record
    // of the whole load.
    float fill = 0.0f;
    std::string percent;
};
std::vector<Shown> g_shown;

// Notes what each frame ends up showing, after the loading scene's Update.
class LoadingProbe : public Component {
  public:
    Ref<Loading> loading;
    // LateUpdate comes after the Update calls of the same frame, so the values are those the frame
    // ends with. Nothing is recorded once the loading component is gone.
    void LateUpdate() override {
        if (Loading* l = loading.get())
            g_shown.push_back({l->fillBar->fillAmount, l->progressTxt->text});
    }
};

// Builds the smallest scene the loading component can work in. It runs on each load of that scene,
// so g_noTips must be set before the scene is requested.
void BuildTestLoadingScene(Scene& scene) {
    GameObject& ui = scene.CreateObject("UI");
    Image& bar = scene.CreateObject("FillBar", &ui.transform()).AddComponent<Image>();
    bar.type = ImageType::Filled;
    // The bar and the text start empty because the component leaves them alone during its delay,
    // and the tests expect 0 and 0% in those frames.
    bar.fillAmount = 0.0f;
    Text& progress = scene.CreateObject("ProgressTxt", &ui.transform()).AddComponent<Text>();
    progress.text = "0%";
    Text& hint = scene.CreateObject("HintTxt", &ui.transform()).AddComponent<Text>();
    Loading& loading = scene.CreateObject("Loading").AddComponent<Loading>();
    loading.fillBar = bar;
    loading.progressTxt = progress;
    loading.hintTxt = hint;
    if (!g_noTips) loading.hintTxts = kTips;
    scene.CreateObject("Probe").AddComponent<LoadingProbe>().loading = loading;
}

void BuildEmpty(Scene&) {}

// Registration by name is what makes a scene loadable. The menu is left out on purpose of this
// list, so the fallback tests have something to fall back from.
TD_REGISTER_SCENE(kLoadingScene, BuildTestLoadingScene);
TD_REGISTER_SCENE(kDestination, BuildEmpty);
TD_REGISTER_SCENE(kStandIn, BuildEmpty);

TD_REGISTER_COMPONENT(LoadingProbe) {}

class LoadingSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        Loading::nextlevel.clear();
        g_noTips = false;
        g_shown.clear();
        SetMenuStandIn(kStandIn);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        SetMenuStandIn("");
    }

    std::string sceneName() { return engine->scenes().activeSceneName(); }
    Loading* loading() { return Object::FindObjectOfType<Loading>(); }

    // Runs from the request of "Loading" until another scene replaces it (at
    // most `limit` frames); what each frame of the loading scene showed.
    std::vector<Shown> RunLoading(int limit = 60) {
        engine->RunFrame(1.0f / 60.0f);  // the request applies at the frame end
        EXPECT_EQ(sceneName(), kLoadingScene);
        // Stops as soon as another scene is active. The limit keeps a load that never ends from
        // hanging the test, and the caller then sees the wrong scene name.
        for (int i = 0; i < limit && sceneName() == kLoadingScene; ++i)
            engine->RunFrame(1.0f / 60.0f);
        return g_shown;
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(LoadingSceneTest, DrawsEmptyForATenthOfASecondThenFollowsTheLoadToTheDestination) {
    // Stores the destination in nextlevel and requests the loading scene, which is entered at the
    // end of the next frame.
    Loading::LoadThrough(kDestination);
    EXPECT_EQ(Loading::nextlevel, kDestination);
    const std::vector<Shown> frames = RunLoading();

    EXPECT_EQ(sceneName(), kDestination);
    // The first frames: an empty bar at 0% while the 0.1 s delay runs.
    ASSERT_GE(frames.size(), 6u);
    // At 60 frames a second 0.1 s is about six frames. Only five are checked, so rounding on the
    // last one cannot decide the test.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frames[i].fill, 0.0f) << "frame " << i;
        EXPECT_EQ(frames[i].percent, "0%") << "frame " << i;
    }
    // Then each quarter of the load, up to 0.9 shown full at 100%.
    std::vector<std::string> percents;
    std::vector<float> fills;
    for (const Shown& s : frames) {
        // Equal neighbours are folded into one entry, so the test does not depend on how many
        // frames a step stays on screen.
        if (percents.empty() || percents.back() != s.percent) {
            percents.push_back(s.percent);
            fills.push_back(s.fill);
        }
    }
    EXPECT_EQ(percents, (std::vector<std::string>{"0%", "25%", "50%", "75%", "100%"}));
    ASSERT_EQ(fills.size(), 5u);
    // The load reports quarters of 0.9, and the bar shows them times 1.15: 0.225 becomes about
    // 0.259. The last, 0.9 × 1.15 = 1.035, is capped at 1.
    EXPECT_NEAR(fills[1], 0.225f * 1.15f, 1e-6f);
    EXPECT_NEAR(fills[2], 0.45f * 1.15f, 1e-6f);
    EXPECT_NEAR(fills[3], 0.675f * 1.15f, 1e-6f);
    EXPECT_EQ(fills[4], 1.0f);
    EXPECT_FALSE(Loading::instance) << "the loading scene is gone";
    EXPECT_FALSE(Debug::Contains("Loading:"));
}

TEST_F(LoadingSceneTest, StartsWithOneOfItsTipsAndSetsItsInstances) {
    Loading::LoadThrough(kDestination);
    engine->RunFrame(1.0f / 60.0f);
    // The first frame applies the request and the second starts the loading scene. Its delay is
    // still running, so the load must not have begun.
    engine->RunFrame(1.0f / 60.0f);
    Loading* l = loading();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Loading::instance.get(), l);
    EXPECT_EQ(Loading::Instance(), l);
    EXPECT_EQ(Loading::_instance.get(), l);
    const std::string& hint = l->hintTxt->text;
    // Searching backwards from position 0 matches only at the start, so this is a prefix test. It
    // must hold before the six characters are cut off below.
    ASSERT_EQ(hint.rfind("Tip : ", 0), 0u) << hint;
    EXPECT_NE(std::find(kTips.begin(), kTips.end(), hint.substr(6)), kTips.end()) << hint;
    EXPECT_FALSE(l->loadStarted());
}

// One destination the loading scene may be given; name becomes the suffix of the test's name.
struct FallbackCase {
    const char* name;
    std::string nextlevel;
    std::string expectedNextlevel;  // after the loading scene started
    bool logsError;
};

// The fixture already derives from Test, so the parameter is mixed in through the interface class;
// TestWithParam would bring in Test a second time.
class LoadingFallbackTest : public LoadingSceneTest,
                            public ::testing::WithParamInterface<FallbackCase> {};

// "Menu" is not built here, so each of these ends on the menu's stand-in
// rather than on the loading screen for good.
TEST_P(LoadingFallbackTest, EndsOnTheMenuOrItsStandIn) {
    const FallbackCase& c = GetParam();
    Loading::nextlevel = c.nextlevel;
    // Requests the scene directly instead of through LoadThrough, so that nextlevel keeps the
    // case's value, even an empty one.
    engine->scenes().LoadScene(kLoadingScene);
    const std::vector<Shown> frames = RunLoading();
    EXPECT_EQ(sceneName(), kStandIn);
    EXPECT_LE(frames.size(), 20u);
    // Only an empty destination is replaced by "Menu". A name that cannot be used stays as it was,
    // although the load goes elsewhere.
    EXPECT_EQ(Loading::nextlevel, c.expectedNextlevel);
    EXPECT_EQ(Debug::Contains("is not a scene to go on to; going to \"" + std::string(kStandIn)),
              c.logsError);
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, LoadingFallbackTest,
    ::testing::Values(FallbackCase{"NeverSet", "", "Menu", true},
                      FallbackCase{"NotBuilt", "NoSuchScene", "NoSuchScene", true},
                      FallbackCase{"ItsOwnScene", "Loading", "Loading", true},
                      FallbackCase{"TheStandInItself", kStandIn, kStandIn, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingSceneTest, WithNoMenuAndNoStandInStaysAndSaysWhy) {
    SetMenuStandIn("");
    Loading::nextlevel = "NoSuchScene";
    engine->scenes().LoadScene(kLoadingScene);
    // With nowhere to go the scene never changes, so all 30 frames run.
    RunLoading(30);
    EXPECT_EQ(sceneName(), kLoadingScene);
    EXPECT_TRUE(Debug::Contains("\"NoSuchScene\" is not a scene to go on to"));
}

TEST_F(LoadingSceneTest, WithoutTipsLogsAnErrorAndStillLoads) {
    g_noTips = true;
    Loading::LoadThrough(kDestination);
    RunLoading();
    EXPECT_EQ(sceneName(), kDestination);
    EXPECT_TRUE(Debug::Contains("Loading: no tips to show"));
}

// A raw load progress with the bar fill and the percentage it should give.
struct ProgressCase {
    float progress;
    float fill;
    int percent;
};

class LoadingProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoadingProgressTest, StretchesTheLoadOverTheBarAndTheText) {
    const ProgressCase& c = GetParam();
    EXPECT_NEAR(Loading::BarFill(c.progress), c.fill, 1e-6f) << c.progress;
    EXPECT_EQ(Loading::PercentShown(c.progress), c.percent) << c.progress;
}

// The fill is progress times 1.15, capped at 1: 0.86 gives 0.989, while 0.87 gives 1.0005 and is
// full. The percentage is progress times 111.5, rounded: 0.86 gives 95.89, shown as 96. It has no
// cap, so 1.0 gives 111.5 and shows 112.
INSTANTIATE_TEST_SUITE_P(Table, LoadingProgressTest,
                         ::testing::Values(ProgressCase{0.0f, 0.0f, 0},
                                           ProgressCase{0.5f, 0.575f, 56},  // 55.75
                                           ProgressCase{0.87f, 1.0f, 97},   // full from here
                                           ProgressCase{0.86f, 0.989f, 96},
                                           ProgressCase{0.9f, 1.0f, 100},  // 100.35
                                           ProgressCase{1.0f, 1.0f, 112}));

TEST(SceneList, PutsTheBootAtZeroAndTheMenuAtOne) {
    const std::vector<std::string> list = GameBuildList("Boot");
    // Asserted before indexing. The boot and menu scenes have fixed places, while the others only
    // have to be in the list.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0], "Boot");
    EXPECT_EQ(list[1], "Menu");
    EXPECT_NE(std::find(list.begin(), list.end(), "Loading"), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), "InGameAirPort"), list.end());
}

}  // namespace
}  // namespace td
