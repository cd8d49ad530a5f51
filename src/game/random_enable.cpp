/*
 * Picks one listed object at start and switches it on, warning and leaving `randomNum` untouched
 * when the list is empty.
 */
#include "game/random_enable.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"

namespace td {

void RandomEnable::Start() {
    if (_object.empty()) {
        Debug::LogWarning("RandomEnable: nothing to choose from on '" + gameObject().name + "'");
        return;
    }
    // Used as an index, so the upper bound is exclusive: three entries give 0 to 2.
    randomNum = Random::Range(0, static_cast<int>(_object.size()));
    if (GameObject* chosen = _object[static_cast<size_t>(randomNum)].get()) chosen->SetActive(true);
}

TD_REGISTER_COMPONENT(RandomEnable) {
    type.Field("_object", &RandomEnable::_object);
    type.Field("randomNum", &RandomEnable::randomNum);
}

}  // namespace td
