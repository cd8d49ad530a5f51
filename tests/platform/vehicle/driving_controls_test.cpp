// What a game hangs on the package's driving controls and scene manager: a
// press handler on the control's object, and the scene's choice to take the
// first car found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/vehicle/driving_controls_display.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

// Writes down each press it hears, with the control's state at that moment. "Gas up" in the
// journal would mean the handler ran before the control was marked as pressing.
class PressJournal : public Component, public IDrivingControlHandler {
  public:
    // Not owned; it has to be set before the first press, because the handler uses it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnDrivingControlPressed(KVD_UIController& control) override {
        journal->push_back(control.gameObject().name + (control.pressing ? " pressed" : " up"));
    }
};

// An engine with two controls, each with its own handler, all writing to one journal so that the
// order of presses shows.
struct Controls {
    Controls() {
        Scene& scene = engine.scenes().activeScene();
        for (const char* name : {"Gas", "Right"}) {
            GameObject& go = scene.CreateObject(name);
            go.AddComponent<KVD_UIController>();
            go.AddComponent<PressJournal>().journal = &journal;
        }
        // Runs one frame so that the new components are in the scene's normal running state before
        // a test presses them.
        engine.RunFrame(1.0f / 60.0f);
    }
    KVD_UIController& Control(const char* name) {
        // The slash makes it a path from the scene's root. The result is used unchecked, so the
        // name has to be "Gas" or "Right".
        return *engine.scenes().Find(std::string("/") + name)->GetComponent<KVD_UIController>();
    }
    Engine engine;
    std::vector<std::string> journal;
};

TEST(DrivingControls, APressReachesTheHandlersOfItsOwnObjectOnceItIsPressing) {
    Controls c;
    c.Control("Gas").OnPointerDown(PointerEvent{});
    c.Control("Gas").OnPointerUp(PointerEvent{});
    // By name, as bindings and scenarios press.
    ASSERT_TRUE(c.Control("Right").CallMethod("OnPointerDown"));
    // One entry for each press: the release of Gas adds none, and neither object hears the other's
    // press.
    EXPECT_EQ(c.journal, (std::vector<std::string>{"Gas pressed", "Right pressed"}));
}

TEST(DrivingControls, ANonInteractableControlDrivesNothingButStillHearsItsPresses) {
    Controls c;
    KVD_UIController& right = c.Control("Right");
    right._buttonType = ButtonType::rightBtn;
    right.interactable = false;
    right.PressDown();
    // Half a second of holding, long enough for an input that builds up gradually to show.
    for (int i = 0; i < 30; ++i) c.engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(right.pressing);
    // Holding the control does not repeat the entry.
    EXPECT_EQ(c.journal, (std::vector<std::string>{"Right pressed"}));
    EXPECT_EQ(right.input, 0.0f);
    // InputOf looks the value up by button type rather than on this object, so both ways of
    // reading it have to give zero.
    EXPECT_EQ(KVD_UIController::InputOf(ButtonType::rightBtn), 0.0f);

    right.interactable = true;  // held on: it steers from now
    c.engine.RunFrame(1.0f / 60.0f);
    EXPECT_GT(KVD_UIController::InputOf(ButtonType::rightBtn), 0.0f);
}

TEST(DrivingControls, ANonInteractableControlShowsDimmed) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& group = scene.CreateObject("Controls");
    // The display sits on the parent, while the image it dims and lights is on the child.
    auto& display = group.AddComponent<DrivingControlsDisplay>();
    GameObject& button = scene.CreateObject("Brake", &group.transform());
    auto& image = button.AddComponent<Image>();
    auto& control = button.AddComponent<KVD_UIController>();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(image.color.a, display.idleAlpha);
    control.interactable = false;
    control.PressDown();
    engine.RunFrame(1.0f / 60.0f);
    // The control is pressed as well, so this shows that being disabled wins over being held.
    EXPECT_FLOAT_EQ(image.color.a, display.disabledAlpha);
    // The press was not released, so this change alone has to light the control up.
    control.interactable = true;
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_GT(image.color.a, display.idleAlpha);  // held: it lights up
}

// One scene set-up: the flag it gives its manager, its name, and whether a car should be taken.
struct FirstCarCase {
    bool findPlayerVehicle;
    const char* sceneName;
    bool takesTheCar;
};

class SceneManagerFirstCar : public ::testing::TestWithParam<FirstCarCase> {};

// The scene decides; the package reads no scene name.
TEST_P(SceneManagerFirstCar, TakesTheFirstCarOnlyWhereTheSceneAsksForIt) {
    const FirstCarCase& c = GetParam();
    // The flag is captured by value because the scene is built later, when LoadScene runs this
    // function.
    SceneManager::RegisterScene(c.sceneName, [find = c.findPlayerVehicle](Scene& scene) {
        // Each case has a car to find, so a manager without one has declined it.
        scene.CreateObject("Car").AddComponent<KVD_CarController>().SetDescription(
            CarDescription{});
        scene.CreateObject("Manager").AddComponent<KVD_SceneManager>().findPlayerVehicle = find;
    });
    Engine engine;
    engine.scenes().LoadScene(c.sceneName);
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    const KVD_SceneManager* manager = KVD_SceneManager::Instance();
    // Without a manager the next line would read through a null pointer, so the test stops here.
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->activePlayerVehicle != nullptr, c.takesTheCar);
}

// Only the flag goes with the expected result; the two scenes that leave it off have different
// names and both stay without a car.
INSTANTIATE_TEST_SUITE_P(Cases, SceneManagerFirstCar,
                         ::testing::Values(FirstCarCase{true, "Showroom", true},
                                           FirstCarCase{false, "Menu", false},
                                           FirstCarCase{false, "Track", false}));

}  // namespace
}  // namespace td
