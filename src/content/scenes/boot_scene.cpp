// The boot scene, build position 0: the studio framework's objects, which
// survive every later load, then straight on to the first scene of the game
// ("Menu" once it is built, the practice course standing in for it until then).

#include <string>

#include "framework/framework_objects.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

constexpr const char* kBootScene = "Boot";

class BootSceneLoader : public Component {
  public:
    // Empty: "Menu" when the build has it, else its stand-in.
    std::string sceneToLoad;

    void Start() override {
        std::string next = sceneToLoad;
        if (next.empty()) next = MenuOrStandIn();
        Engine::Current().scenes().LoadScene(next);
    }
};

TD_REGISTER_COMPONENT(BootSceneLoader) {
    type.Field("sceneToLoad", &BootSceneLoader::sceneToLoad);
}

void BuildBootScene(Scene& scene) {
    AddFrameworkObjects(scene);
    scene.CreateObject("BootSceneLoader").AddComponent<BootSceneLoader>();
}

// The one build list of the game: the boot scene at 0, "Menu" at 1; until the
// menu is built, the practice course stands in for it.
[[maybe_unused]] const bool kBuildListSet =
    (SceneManager::SetBuildList(GameBuildList(kBootScene)), SetMenuStandIn("Practice"), true);

}  // namespace

TD_REGISTER_SCENE(kBootScene, BuildBootScene);

}  // namespace td
