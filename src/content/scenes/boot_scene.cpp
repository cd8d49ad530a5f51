// The boot scene, build position 0: the studio framework's objects, which
// survive every later load (the remote configuration among them starts
// fetching its files here), then straight on to the menu by its build
// position, as the framework expects.

#include <string>

#include "framework/ad_manager.h"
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
    // Empty: the menu, build position 1.
    std::string sceneToLoad;

    void Start() override {
        // The menu opens once per launch: a menu-ad picture arriving later
        // must not open it again.
        if (AdManager* ads = AdManager::instance.get()) ads->IsMenuLoaded = true;
        if (sceneToLoad.empty())
            Engine::Current().scenes().LoadScene(kMenuBuildPosition);
        else
            Engine::Current().scenes().LoadScene(sceneToLoad);
    }
};

TD_REGISTER_COMPONENT(BootSceneLoader) {
    type.Field("sceneToLoad", &BootSceneLoader::sceneToLoad);
}

void BuildBootScene(Scene& scene) {
    AddFrameworkObjects(scene);
    scene.CreateObject("BootSceneLoader").AddComponent<BootSceneLoader>();
}

// The one build list of the game: the boot scene at 0, "Menu" at 1.
[[maybe_unused]] const bool kBuildListSet =
    (SceneManager::SetBuildList(GameBuildList(kBootScene)), true);

}  // namespace

TD_REGISTER_SCENE(kBootScene, BuildBootScene);

}  // namespace td
