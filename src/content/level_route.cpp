#include "content/level_route.h"

#include "game/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {

void LevelRoute::Update() {
    GameManager* flow = GameManager::_instance.get();
    GameObject* car = flow ? flow->currentPlayer.get() : nullptr;
    Autopilot* pilot = car ? car->GetComponent<Autopilot>() : nullptr;
    if (!pilot || pilot->route) return;
    pilot->route = route;
    // Switched on before the car had a route: start the drive from here.
    if (pilot->driving) pilot->TurnOn();
}

TD_REGISTER_COMPONENT(LevelRoute) {
    type.Field("route", &LevelRoute::route);
}

}  // namespace td
