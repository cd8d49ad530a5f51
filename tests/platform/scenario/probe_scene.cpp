/*
 * Gives scenario tests a scene with known contents and a component whose members can be reached by
 * name. One registration publishes the members of ScenarioProbe under string names, and another
 * ties kProbeScene to BuildProbeScene, which creates the objects and wires the references between
 * them. After a load, Update sets ready and counts back presses frame by frame, while the buttons
 * are bound to Bump on ProbeA.
 */
#include "probe_scene.h"

#include <chrono>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/net/network.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td::scenario_test {

// Shared by all probes and not reset by BuildProbeScene, so a value set during one load of the
// scene is still there after the next in the same process.
bool ScenarioProbe::isLevelComplete = false;
std::string ScenarioProbe::nextlevel;

void ScenarioProbe::Say(std::string words) {
    Debug::Log("probe says " + words);
}

void ScenarioProbe::Vanish() {
    Object::Destroy(gameObject());
}

void ScenarioProbe::Hang() {
    // Sleeping keeps a process that waits to be killed from using up a whole core.
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void ScenarioProbe::Update() {
    // ready is set in the first frame at or after readyAfter and is not cleared here. ProbeA, with
    // 0.5, turns ready half a second into game time; a probe left at the default -1 does not.
    if (readyAfter >= 0.0f && Time::time() >= readyAfter) ready = true;
    if (Input::GetKeyDown(KeyCode::Escape)) ++backPresses;
}

std::string ScenarioProbe::now() const {
    return WallClock::Now().ToString();
}
bool ScenarioProbe::online() const {
    return Network::reachable();
}

TD_REGISTER_COMPONENT(ScenarioProbe) {
    type.Field("hitCount", &ScenarioProbe::hitCount);
    type.Field("speed", &ScenarioProbe::speed);
    type.Field("label", &ScenarioProbe::label);
    type.Field("ready", &ScenarioProbe::ready);
    type.Field("offset", &ScenarioProbe::offset);
    type.Field("tint", &ScenarioProbe::tint);
    type.Field("scores", &ScenarioProbe::scores);
    type.Field("panel", &ScenarioProbe::panel);
    type.Field("next", &ScenarioProbe::next);
    type.Field("title", &ScenarioProbe::title);
    type.Field("backPresses", &ScenarioProbe::backPresses);
    type.Property("now", &ScenarioProbe::now);
    type.Property("online", &ScenarioProbe::online);
    type.StaticField("isLevelComplete", &ScenarioProbe::isLevelComplete);
    type.StaticField("nextlevel", &ScenarioProbe::nextlevel);
    type.Method("Bump", &ScenarioProbe::Bump);
    type.Method("Add", &ScenarioProbe::Add);
    type.Method("Say", &ScenarioProbe::Say);
    type.Method("Twice", &ScenarioProbe::Twice);
    type.Method("Vanish", &ScenarioProbe::Vanish);
    type.Method("Hang", &ScenarioProbe::Hang);
    type.Record("gear", &ScenarioProbe::gear)
        .Field("count", &ProbeGear::count)
        .Field("at", &ProbeGear::at)
        .Method("Tick", &ProbeGear::Tick)
        .Method("Plus", &ProbeGear::Plus);
}

namespace {

Button& AddButton(Scene& scene, const char* name, Transform& parent, ScenarioProbe& target) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<Image>();
    Button& button = go.AddComponent<Button>();
    // Bound by name, so this string has to match the one registered for Bump above.
    button.onClick.AddBinding(target, "Bump");
    return button;
}

void BuildProbeScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& title = scene.CreateObject("Title", &canvas.transform());
    Text& text = title.AddComponent<Text>();
    text.text = "Ready?";
    text.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    GameObject& bar = scene.CreateObject("Bar", &canvas.transform());
    Image& fill = bar.AddComponent<Image>();
    fill.fillAmount = 0.5f;
    fill.color = Color(0.0f, 1.0f, 0.0f, 1.0f);

    GameObject& probeA = scene.CreateObject("ProbeA");
    auto& a = probeA.AddComponent<ScenarioProbe>();
    a.title = &text;
    a.readyAfter = 0.5f;

    AddButton(scene, "Play", canvas.transform(), a);
    AddButton(scene, "Locked", canvas.transform(), a).interactable = false;
    GameObject& pause = scene.CreateObject("PausePage", &canvas.transform());
    AddButton(scene, "Home", pause.transform(), a);
    pause.SetActive(false);
    a.panel = &pause;

    GameObject& probeB = scene.CreateObject("ProbeB");
    auto& b = probeB.AddComponent<ScenarioProbe>();
    // The probes hold different counts, 0 for ProbeA and then 7, 99 and 42, so a value read back
    // tells which object an address reached.
    b.hitCount = 7;
    b.next = &a;
    b.transform().localPosition = Vec3(4.0f, 5.0f, 6.0f);

    GameObject& sleeper = scene.CreateObject("Sleeper");
    sleeper.AddComponent<ScenarioProbe>().hitCount = 99;
    sleeper.SetActive(false);
    scene.CreateTemplate("Spare").AddComponent<ScenarioProbe>().hitCount = 42;
}

TD_REGISTER_SCENE(kProbeScene, BuildProbeScene);

}  // namespace
}  // namespace td::scenario_test
