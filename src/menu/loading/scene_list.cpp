#include "menu/loading/scene_list.h"

#include "platform/engine/scene_manager.h"

namespace td {
namespace {

// Constructed on first use, so it exists however early it is called.
std::string& StandIn() {
    static std::string name;
    return name;
}

}  // namespace

std::vector<std::string> GameBuildList(std::string bootScene) {
    return {std::move(bootScene), kMenuScene, kLoadingScene, kGameScene};
}

void SetMenuStandIn(std::string sceneName) {
    StandIn() = std::move(sceneName);
}

const std::string& MenuStandIn() {
    return StandIn();
}

std::string MenuOrStandIn() {
    if (SceneManager::HasScene(kMenuScene)) return kMenuScene;
    if (!StandIn().empty() && SceneManager::HasScene(StandIn())) return StandIn();
    return {};
}

}  // namespace td
