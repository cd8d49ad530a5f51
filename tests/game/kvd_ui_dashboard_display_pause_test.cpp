// The pause page: pause, resume, restart and home pressed in any order, in
// separate frames and within one frame, leave the time scale, the listener
// volume and the saved data as the last effective press says.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dashboard_fixture.h"
#include "game/level_exit.h"
#include "menu/loading/loading.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace td {

// Presses the pause page's buttons from inside a frame, as a player's taps
// arrive, and lives through scene loads so a sequence goes on in the
// reloaded level. Each entry of `frames` is one frame's presses, in order:
// P pause, R resume, S restart, H home.
class DashboardTestPresser : public Component {
  public:
    std::vector<std::string> frames;
    size_t next = 0;

    void Update() override {
        if (next >= frames.size()) return;
        for (char press : frames[next++]) {
            const char* path = press == 'P'   ? testing::kPauseButton
                               : press == 'R' ? testing::kResumeButton
                               : press == 'S' ? testing::kRestartButton
                                              : testing::kHomeButton;
            if (GameObject* g = Engine::Current().scenes().Find(path))
                g->GetComponent<Button>()->onClick.Invoke();
        }
    }
};

TD_REGISTER_COMPONENT(DashboardTestPresser) {}

namespace {

using testing::kSavedVolume;

std::vector<std::string> Split(const std::string& sequence) {
    std::vector<std::string> frames;
    std::string frame;
    for (char c : sequence + " ") {
        if (c != ' ') {
            frame += c;
        } else if (!frame.empty()) {
            frames.push_back(frame);
            frame.clear();
        }
    }
    return frames;
}

void RegisterMenu() {
    if (!SceneManager::HasScene(kMenuScene)) SceneManager::RegisterScene(kMenuScene, [](Scene&) {});
}

// The loading scene's place in the build, without its content.
void RegisterLoading() {
    if (!SceneManager::HasScene(kLoadingScene))
        SceneManager::RegisterScene(kLoadingScene, [](Scene&) {});
}

class PausePage : public testing::DashboardTest {
  protected:
    bool pausePageShown() { return dashboard().pausePage->activeInHierarchy(); }
};

// Without a menu scene in the build Home has nowhere to go: it starts the
// level again, unpaused and with the saved volume, and the level goes on.
// (Runs before any test below adds a "Menu" to this process's build.)
TEST_F(PausePage, HomeWithoutAMenuSceneStartsTheLevelAgain) {
    if (SceneManager::HasScene(kMenuScene)) GTEST_SKIP() << "a Menu scene is built in this process";
    int loads = 0;
    engine->scenes().AddSceneLoadedListener([&](Scene&) { ++loads; });
    ButtonAt(testing::kPauseButton).onClick.Invoke();
    ButtonAt(testing::kHomeButton).onClick.Invoke();
    Frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(activeScene(), testing::kDashboardCourse);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), kSavedVolume);
    EXPECT_FALSE(pausePageShown());
    EXPECT_EQ(PlayerPrefs::GetString(GameData::firstTimeTutorial), kFalse);
    EXPECT_TRUE(Debug::Contains("no \"Menu\" scene"));
}

TEST_F(PausePage, PauseStopsTimeAndSoundAndResumeBringsBackTheSavedVolume) {
    ButtonAt(testing::kPauseButton).onClick.Invoke();
    EXPECT_TRUE(pausePageShown());
    EXPECT_TRUE(dashboard().paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    const float before = Time::time();
    Frames(30);
    EXPECT_EQ(Time::time(), before);

    PlayerPrefs::SetFloat(GameData::soundVolume, 0.7f);  // changed while paused
    ButtonAt(testing::kResumeButton).onClick.Invoke();
    EXPECT_FALSE(pausePageShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
}

TEST_F(PausePage, ResumeReadsAMissingOrBrokenSavedVolumeSafely) {
    struct Case {
        bool saved;
        float value;
        float volume;
        bool warned;
    } cases[] = {{false, 0.0f, 1.0f, false},
                 {true, 0.0f, 0.0f, false},
                 {true, 1.7f, 1.0f, true},
                 {true, -0.3f, 0.0f, true}};
    for (const Case& c : cases) {
        Debug::Clear();
        PlayerPrefs::DeleteAll();
        if (c.saved) PlayerPrefs::SetFloat(GameData::soundVolume, c.value);
        dashboard().PauseGame();
        dashboard().ResumeGame();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume) << "saved " << c.value;
        EXPECT_EQ(Debug::Contains("outside 0..1"), c.warned) << "saved " << c.value;
    }
}

TEST_F(PausePage, ClosePopUpOnlyStartsTimeAgain) {
    dashboard().PauseGame();
    dashboard().ClosePopUp();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(pausePageShown());
}

// The slow motion of a finish or a tutorial panel's stop must not carry into
// the reloaded level either: its opening runs on game-time timers.
TEST_F(PausePage, RestartRunsTheReloadedLevelAtFullSpeed) {
    int loads = 0;
    engine->scenes().AddSceneLoadedListener([&](Scene&) { ++loads; });
    for (float scale : {0.0f, 0.2f}) {
        Time::SetTimeScale(scale);
        dashboard().RestartGame();
        Frames(2);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "from " << scale;
        EXPECT_FLOAT_EQ(AudioListener::volume(), kSavedVolume);
        EXPECT_EQ(PlayerPrefs::GetString(GameData::firstTimeTutorial), kTrue);
    }
    EXPECT_EQ(loads, 2);
}

TEST_F(PausePage, RestartOfASceneNotInTheBuildKeepsThePause) {
    // The engine's unnamed first scene is no scene of the build.
    engine.reset();
    engine = std::make_unique<Engine>();
    DashboardParts parts = BuildDashboard(engine->scenes().activeScene());
    Frames(1);
    parts.dashboard.PauseGame();
    parts.dashboard.RestartGame();
    Frames(2);
    EXPECT_TRUE(Debug::Contains("cannot be reloaded"));
    EXPECT_TRUE(parts.dashboard.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(parts.dashboard.pausePage->activeInHierarchy());
    parts.dashboard.ResumeGame();  // and the player can still go on
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PausePage, HomeLeadsToTheMenuThroughTheLoadingScene) {
    RegisterMenu();
    RegisterLoading();
    dashboard().PauseGame();
    dashboard().Home();
    Frames(1);
    EXPECT_EQ(activeScene(), kLoadingScene);
    EXPECT_EQ(Loading::nextlevel, kMenuScene);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);  // the menu sets it when it opens
    EXPECT_EQ(PlayerPrefs::GetString(GameData::firstTimeTutorial), kFalse);
}

// A build whose menu is not made yet names the scene that stands in for it.
TEST_F(PausePage, HomeGoesToTheMenusStandInWhileTheMenuIsNotBuilt) {
    if (SceneManager::HasScene(kMenuScene)) GTEST_SKIP() << "a Menu scene is built in this process";
    RegisterLoading();
    SetMenuStandIn(testing::kDashboardCourse);
    dashboard().PauseGame();
    dashboard().Home();
    Frames(1);
    SetMenuStandIn("");
    EXPECT_EQ(activeScene(), kLoadingScene);
    EXPECT_EQ(Loading::nextlevel, testing::kDashboardCourse);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Each frame's presses, then what the level (or the way to the menu) must
// show. The loading scene here is empty, so the listener volume after Home is
// whatever Home left, which is the point: Home leaves it alone.
struct Sequence {
    const char* presses;  // frames apart by spaces; letters of one frame together
    const char* scene;    // where it ends
    bool paused;
    float timeScale;
    float volume;
    const char* firstTimeTutorial;
    int loads;  // scene loads the presses caused
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << '"' << s.presses << '"';
}

class PressSequences : public PausePage, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PressSequences, LeaveTimeScaleVolumeAndSavedDataConsistent) {
    const Sequence& s = GetParam();
    RegisterMenu();
    RegisterLoading();
    int loads = 0;
    engine->scenes().AddSceneLoadedListener([&](Scene&) { ++loads; });
    GameObject& hand = engine->scenes().activeScene().CreateObject("Hand");
    auto& presser = hand.AddComponent<DashboardTestPresser>();
    Object::DontDestroyOnLoad(hand);
    presser.frames = Split(s.presses);
    Frames(static_cast<int>(presser.frames.size()) + 2);

    EXPECT_EQ(activeScene(), s.scene);
    EXPECT_EQ(loads, s.loads);
    EXPECT_EQ(Time::timeScale(), s.timeScale);
    EXPECT_FLOAT_EQ(AudioListener::volume(), s.volume);
    EXPECT_EQ(PlayerPrefs::GetString(GameData::firstTimeTutorial), s.firstTimeTutorial);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameData::soundVolume), kSavedVolume);
    if (activeScene() == testing::kDashboardCourse) {
        EXPECT_EQ(dashboard().paused(), s.paused);
        EXPECT_EQ(dashboard().pausePage->activeInHierarchy(), s.paused);
        EXPECT_EQ(Object::FindObjectsOfType<KVD_UIDashboardDisplay>().size(), 1u);
    } else {
        EXPECT_FALSE(KVD_UIDashboardDisplay::_instance);
    }
}

constexpr const char* kCourse = testing::kDashboardCourse;
constexpr const char* kMenu = kLoadingScene;  // on its way to the menu
constexpr float kV = kSavedVolume;

INSTANTIATE_TEST_SUITE_P(
    Dashboard, PressSequences,
    ::testing::Values(Sequence{"P", kCourse, true, 0.0f, 0.0f, "true", 0},
                      Sequence{"P R", kCourse, false, 1.0f, kV, "true", 0},
                      Sequence{"R", kCourse, false, 1.0f, kV, "true", 0},
                      Sequence{"P P R R", kCourse, false, 1.0f, kV, "true", 0},
                      Sequence{"P RP", kCourse, true, 0.0f, 0.0f, "true", 0},
                      Sequence{"P PR", kCourse, false, 1.0f, kV, "true", 0},
                      Sequence{"P S", kCourse, false, 1.0f, kV, "true", 1},
                      Sequence{"PS", kCourse, false, 1.0f, kV, "true", 1},
                      Sequence{"SP", kCourse, false, 1.0f, kV, "true", 1},
                      Sequence{"S S S", kCourse, false, 1.0f, kV, "true", 3},
                      Sequence{"P S P", kCourse, true, 0.0f, 0.0f, "true", 1},
                      Sequence{"P S P R", kCourse, false, 1.0f, kV, "true", 1},
                      Sequence{"P SH", kCourse, false, 1.0f, kV, "true", 1},
                      Sequence{"P H", kMenu, false, 1.0f, 0.0f, "false", 1},
                      Sequence{"PH", kMenu, false, 1.0f, 0.0f, "false", 1},
                      Sequence{"HP", kMenu, false, 1.0f, kV, "false", 1},
                      Sequence{"P HS", kMenu, false, 1.0f, 0.0f, "false", 1},
                      Sequence{"P HR", kMenu, false, 1.0f, 0.0f, "false", 1},
                      Sequence{"P S H", kMenu, false, 1.0f, kV, "false", 2},
                      Sequence{"S S S P H", kMenu, false, 1.0f, 0.0f, "false", 4},
                      Sequence{"P H P R S", kMenu, false, 1.0f, 0.0f, "false", 1}));

// The pause page's buttons are where a player taps them once the page has
// made its entrance, in real time while the game stands still.
TEST_F(PausePage, ButtonsAnswerTapsOnScreenWhilePaused) {
    auto* events = engine->GetSystem<EventSystem>();
    ASSERT_NE(events, nullptr);
    auto tap = [&](const char* path) {
        const Rect r = ComputeCanvasRect(*Find(path).GetComponent<RectTransform>());
        ASSERT_FALSE(r.empty()) << path;
        events->PointerDown(1, r.center());
        events->PointerUp(1, r.center());
        Frames(1);
    };
    tap(testing::kPauseButton);
    EXPECT_TRUE(dashboard().paused());
    Frames(60);  // the buttons grow in
    tap(testing::kResumeButton);
    EXPECT_FALSE(dashboard().paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tap(testing::kPauseButton);
    Frames(60);
    tap(testing::kRestartButton);
    Frames(1);
    EXPECT_EQ(activeScene(), testing::kDashboardCourse);
    EXPECT_FALSE(dashboard().paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace td
