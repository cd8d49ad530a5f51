/*
 * Checks that a scene is built before asking for its load, so a missing destination leaves the
 * current level running. The destination is tested ahead of the loading scene, because otherwise
 * the player would enter the loading screen with nothing to go on to.
 */
#include "game/level_exit.h"

#include <string>

#include "menu/loading/loading.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace td {

bool LoadThroughLoading(std::string_view destination) {
    if (!SceneManager::HasScene(destination)) {
        Debug::LogError("The scene \"" + std::string(destination) + "\" is not built");
        return false;
    }
    if (SceneManager::HasScene(kLoadingScene))
        Loading::LoadThrough(destination);
    else
        Engine::Current().scenes().LoadScene(destination);
    return true;
}

bool ReloadActiveScene() {
    SceneManager& scenes = Engine::Current().scenes();
    const std::string name = scenes.activeSceneName();
    if (!SceneManager::HasScene(name)) {
        Debug::LogError("The scene \"" + name + "\" is not built: it cannot be reloaded");
        return false;
    }
    scenes.LoadScene(name);
    return true;
}

}  // namespace td
