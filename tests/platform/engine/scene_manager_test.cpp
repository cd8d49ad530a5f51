/*
 * Checks how scenes are swapped, looked up and queried through the engine's SceneManager. Two
 * small scenes are registered by name with builder functions; tests request them, then advance
 * frames, because a request is carried out later than the call that makes it. HookRecorder
 * components write lifecycle calls to a journal read through the fixture, which gives the order of
 * teardown and wake-up, while LoadWatcher samples a background load once per Update from an object
 * kept across the swap.
 */
#include "platform/engine/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace td::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Watches loads from a surviving object.
class LoadWatcher : public Component {
  public:
    AsyncOperation* op = nullptr;
    std::vector<float> progress;
    std::vector<std::string> sceneNames;
    void Update() override {
        sceneNames.push_back(Engine::Current().scenes().activeSceneName());
        if (op) progress.push_back(op->progress());
    }
};

// Car alone has a recorder, so it is the one source of this scene's journal entries. PausePage
// starts inactive below a root, which the path lookup test relies on.
void BuildTrack(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    s.CreateObject("PausePage", &canvas.transform()).SetActive(false);
    s.CreateObject("Car").AddComponent<HookRecorder>("car");
}
void BuildGarage(Scene& s) {
    s.CreateObject("Lift").AddComponent<HookRecorder>("lift");
}

TD_REGISTER_SCENE("TestTrack", BuildTrack);
TD_REGISTER_SCENE("TestGarage", BuildGarage);

class SceneManagerTest : public EngineTest {
  protected:
    SceneManager& scenes() { return engine->scenes(); }
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    struct Caller : Component {
        std::string seenAfterRequest;
        void Update() override {
            // The caller survives the load, so without this check its next Update would request
            // the scene again.
            if (!seenAfterRequest.empty()) return;
            Engine::Current().scenes().LoadScene("TestTrack");
            // The bar keeps the string non-empty when the active scene has no name, which the
            // check above depends on.
            seenAfterRequest = Engine::Current().scenes().activeSceneName() + "|";
        }
    };
    auto& caller = scene().CreateObject("caller").AddComponent<Caller>();
    Object::DontDestroyOnLoad(caller);
    Frames(1);
    EXPECT_EQ(caller.seenAfterRequest, "|");  // still the old scene inside the handler
    EXPECT_EQ(scenes().activeSceneName(), "TestTrack");
    EXPECT_THAT(Journal(), ElementsAre("car.Awake", "car.OnEnable"));
    Frames(1);
    EXPECT_THAT(JournalOf("car."), ElementsAre("car.Awake", "car.OnEnable", "car.Start"));
}

TEST_F(SceneManagerTest, LoadReplacesTheSceneAndKeepsSurvivors) {
    scenes().LoadScene("TestTrack");
    Frames(1);
    GameObject& keeper = scene().CreateObject("Keeper");
    scene().CreateObject("KeeperChild", &keeper.transform());
    Recorder(keeper, "keep");
    Object::DontDestroyOnLoad(*scene().Find("/Keeper/KeeperChild"));  // moves its root
    // Start comes one frame after Awake, so this frame lets the car's pass before the journal is
    // cleared; otherwise it would mix with the entries of the next load.
    Frames(1);
    Journal().clear();

    scenes().LoadScene("TestGarage");
    Frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "TestGarage");
    // The old scene is torn down in full before the new one wakes, and "keep" has no entry because
    // a survivor is neither disabled nor destroyed.
    EXPECT_THAT(Journal(),
                ElementsAre("car.OnDisable", "car.OnDestroy", "lift.Awake", "lift.OnEnable"));
    EXPECT_NE(scenes().Find("/Keeper/KeeperChild"), nullptr);
    EXPECT_EQ(scenes().Find("/Car"), nullptr);
    // Survivors answer queries after the active scene.
    auto all = Object::FindObjectsOfType<HookRecorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "lift");
    EXPECT_EQ(all[1]->label, "keep");
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    scenes().LoadScene("TestTrack");
    Frames(1);
    scenes().LoadScene("NoSuchScene");
    scenes().LoadScene(99);
    EXPECT_EQ(scenes().LoadSceneAsync("NoSuchScene"), nullptr);
    Frames(2);
    EXPECT_EQ(scenes().activeSceneName(), "TestTrack");
    EXPECT_NE(scenes().Find("/Car"), nullptr);
    EXPECT_TRUE(Debug::Contains("\"NoSuchScene\" is not a scene of the build"));
    EXPECT_TRUE(Debug::Contains("build position 99"));
}

TEST_F(SceneManagerTest, LoadByBuildPosition) {
    SceneManager::SetBuildList({"TestGarage", "TestTrack"});
    scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "TestTrack");
    EXPECT_EQ(scenes().activeScene().buildIndex(), 1);
    // The list is static and outlives the test, so it is put back to empty for the next ones.
    SceneManager::SetBuildList({});
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressThenActivates) {
    auto& watcher = scene().CreateObject("watcher").AddComponent<LoadWatcher>();
    Object::DontDestroyOnLoad(watcher);
    watcher.op = scenes().LoadSceneAsync("TestTrack");
    ASSERT_NE(watcher.op, nullptr);
    EXPECT_FLOAT_EQ(watcher.op->progress(), 0.0f);
    // Each frame adds 0.225, a quarter of 0.9, so the five loading samples run from 0 to 0.9. The
    // swap falls between the fifth and sixth Update, where progress jumps to 1 and the scene name
    // changes together.
    Frames(7);
    // Seen in Update: 0 at first, up to 0.9 while loading, 1 once active.
    EXPECT_THAT(watcher.progress,
                Pointwise(FloatNear(1e-6f), {0.0f, 0.225f, 0.45f, 0.675f, 0.9f, 1.0f, 1.0f}));
    EXPECT_THAT(watcher.sceneNames, ElementsAre("", "", "", "", "", "TestTrack", "TestTrack"));
    EXPECT_TRUE(watcher.op->isDone());
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivationWhenHeld) {
    AsyncOperation* op = scenes().LoadSceneAsync("TestGarage");
    op->allowSceneActivation = false;
    // Ten frames are more than an unheld load needs, so 0.9 here is the hold and not a load under
    // way.
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "TestGarage");
}

TEST_F(SceneManagerTest, ALaterRequestReplacesAPendingBackgroundLoad) {
    AsyncOperation* op = scenes().LoadSceneAsync("TestGarage");
    Frames(1);
    scenes().LoadScene("TestTrack");
    // Done is set at once although TestGarage was not activated, so isDone alone doesn't prove
    // that the requested scene is active.
    EXPECT_TRUE(op->isDone());  // a routine waiting on it goes on
    Frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "TestTrack");
    Frames(6);
    EXPECT_EQ(scenes().activeSceneName(), "TestTrack");
}

TEST_F(SceneManagerTest, PathLookupFindsInactiveObjectsByNamesFromARoot) {
    scenes().LoadScene("TestTrack");
    Frames(1);
    GameObject* page = scenes().Find("/Canvas/PausePage");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeSelf());
    // The leading slash is optional. The first name must still be a root's, so PausePage alone
    // finds nothing.
    EXPECT_EQ(scenes().Find("Canvas/PausePage"), page);
    EXPECT_EQ(scenes().Find("/PausePage"), nullptr);
    EXPECT_EQ(scenes().Find("/Canvas/Nothing"), nullptr);
    EXPECT_EQ(scenes().Find(""), nullptr);
}

TEST_F(SceneManagerTest, LiveQueriesSkipInactiveObjectsAndTemplates) {
    GameObject& a = scene().CreateObject("a");
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& templ = scene().CreateTemplate("template");
    Recorder(a, "a").SetEnabled(false);  // disabled components still count
    Recorder(hidden, "h");
    Recorder(templ, "t");
    auto found = Object::FindObjectsOfType("HookRecorder");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &a);
    EXPECT_EQ(Object::FindObjectOfType<HookRecorder>(), found[0]);
    EXPECT_EQ(Object::FindObjectOfType("NoSuchType"), nullptr);
    EXPECT_EQ(scenes().Find("/template"), nullptr);
    EXPECT_TRUE(JournalOf("t.").empty());  // templates never wake
}

TEST_F(SceneManagerTest, UnloadTellsTheSystemsFirst) {
    struct Watcher : EngineSystem {
        std::string unloading;
        void OnSceneUnloading(Scene& s) override {
            // Finding the car proves that the scene is still whole when systems are told. Each
            // call overwrites the string, so the final value comes from the last unload.
            unloading = s.name() + (s.Find("/Car") ? " with car" : "");
        }
    };
    auto& w = engine->AddSystem(std::make_unique<Watcher>());
    scenes().LoadScene("TestTrack");
    Frames(1);
    scenes().LoadScene("TestGarage");
    Frames(1);
    EXPECT_EQ(w.unloading, "TestTrack with car");
}

}  // namespace
}  // namespace td::testing

using td::testing::LoadWatcher;
TD_REGISTER_COMPONENT(LoadWatcher) {}
