#include "game/level_manager.h"

#include "platform/engine/reflection.h"

namespace td {

void LevelManager::Awake() {
    _instance = this;
}

void LevelManager::OnDestroy() {
    if (!_instance.Peek()) _instance.Reset();
}

TD_REGISTER_COMPONENT(LevelManager) {
    type.StaticField("_instance", &LevelManager::_instance);
    type.Field("totalMinutes", &LevelManager::totalMinutes);
    type.Field("totalSeconds", &LevelManager::totalSeconds);
    type.Field("currentLevel", &LevelManager::currentLevel);
    type.Field("vehiclePos", &LevelManager::vehiclePos);
    type.Field("checkPoints", &LevelManager::checkPoints);
    type.Field("checkPointCount", &LevelManager::checkPointCount);
    type.Field("finishPoint", &LevelManager::finishPoint);
    type.Field("finishParticles", &LevelManager::finishParticles);
    type.Field("edgeTutorialArrow", &LevelManager::edgeTutorialArrow);
    type.Field("driftTarget", &LevelManager::driftTarget);
    type.Field("edgeDriftTarget", &LevelManager::edgeDriftTarget);
    type.Field("hitTarget", &LevelManager::hitTarget);
    type.Field("collectTarget", &LevelManager::collectTarget);
    type.Field("currentSkyBox", &LevelManager::currentSkyBox);
    type.Method("CheckHitTarget", &LevelManager::CheckHitTarget);
}

}  // namespace td
