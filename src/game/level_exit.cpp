#include "game/level_exit.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

// Loading.nextlevel, by its registered name: the loading scene's component
// comes with the loading scene, and a build without them still leaves the
// level, directly.
bool SetLoadingNextLevel(std::string_view destination) {
    const TypeInfo* loading = Registry::Get().Find("Loading");
    const FieldInfo* next = loading ? loading->FindField("nextlevel") : nullptr;
    return next && next->isStatic && next->set(nullptr, Value(std::string(destination)));
}

}  // namespace

bool LoadThroughLoading(std::string_view destination) {
    if (!SceneManager::HasScene(destination)) {
        Debug::LogError("The scene \"" + std::string(destination) + "\" is not built");
        return false;
    }
    SceneManager& scenes = Engine::Current().scenes();
    if (SceneManager::HasScene(kLoadingScene)) {
        scenes.LoadScene(kLoadingScene);
        if (SetLoadingNextLevel(destination)) return true;
        Debug::LogWarning("The loading scene has no Loading.nextlevel: loading \"" +
                          std::string(destination) + "\" directly");
    }
    scenes.LoadScene(destination);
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
