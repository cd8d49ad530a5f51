// The boot scene, build position 0: the studio framework's objects, which
// survive every later load. The facade's start runs the boot from here (the
// welcome gift on the very first launch, then the menu by its build
// position); the remote configuration starts fetching its files.

#include "framework/framework_objects.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

constexpr const char* kBootScene = "Boot";

void BuildBootScene(Scene& scene) {
    AddFrameworkObjects(scene);
}

// The one build list of the game: the boot scene at 0, "Menu" at 1.
[[maybe_unused]] const bool kBuildListSet =
    (SceneManager::SetBuildList(GameBuildList(kBootScene)), true);

}  // namespace

TD_REGISTER_SCENE(kBootScene, BuildBootScene);

}  // namespace td
