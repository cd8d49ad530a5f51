#pragma once
// A small scene of registered test components for the runner's tests:
//
//   /Canvas               Title (Text), Bar (Image), Play (Button: ProbeA.Bump),
//                         Locked (Button, not interactable), PausePage (inactive,
//                         with Home: Button)
//   /ProbeA               ScenarioProbe; panel = PausePage, title = Title,
//                         ready after 0.5 s of game time
//   /ProbeB               ScenarioProbe; hitCount 7, next = ProbeA
//   /Sleeper (inactive)   ScenarioProbe, never live
//   a template "Spare"    ScenarioProbe, never live
//
// and a contributed command (probe_command.cpp):
//
//   probe bump|fail|mistake SECONDS   waits, then bumps ProbeA's hitCount,
//                                     fails an expectation, or reports a mistake

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace td {
class Text;
}

namespace td::scenario_test {

inline constexpr const char* kProbeScene = "ScenarioProbeScene";

// A plain record a probe owns, addressed through it (`ScenarioProbe.gear.count`).
struct ProbeGear {
    int count = 0;
    Vec3 at{0.0f};
    void Tick() { ++count; }
    int Plus(int n) { return count + n; }
};

class ScenarioProbe : public Component {
  public:
    ProbeGear gear;
    int hitCount = 0;
    float speed = 0.25f;
    std::string label = "hello";
    bool ready = false;
    Vec3 offset{1.0f, 2.0f, 3.0f};
    Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<int> scores{10, 20, 30};
    Ref<GameObject> panel;
    Ref<ScenarioProbe> next;
    Ref<Text> title;
    float readyAfter = -1.0f;  // game seconds; negative: never
    int backPresses = 0;       // frames in which the back key went down

    static bool isLevelComplete;
    static std::string nextlevel;

    void Bump() { ++hitCount; }
    void Add(int n) { hitCount += n; }
    void Say(std::string words);
    int Twice(int n) { return 2 * n; }
    void Vanish();  // destroys its own object
    // Never returns: what only the wall-clock guard's kill can stop.
    [[noreturn]] void Hang();
    void Update() override;
    // What the game would see of the world around it.
    std::string now() const;
    bool online() const;
};

}  // namespace td::scenario_test
