/*
 * Reads the selected level and, after a short delay, shifts the strip's content sideways to match
 * it, leaving y and z as the layout set them.
 */
#include "menu/level_selection_content_pos.h"

#include <string>

#include "game/data/game_data.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace td {

void LevelSelectionContentPos::Start() {
    Debug::Log(std::to_string(GameData::GetSelectedLevel()));
    Invoke("SetPose", kPoseDelay);
}

void LevelSelectionContentPos::SetPose() {
    const int level = GameData::GetSelectedLevel();
    Debug::Log("selected level " + std::to_string(level));
    Vec3 position = transform().localPosition;
    // Level 3 gives 3 * -380 = -1140.
    position.x = static_cast<float>(level) * -kButtonSpacing;
    transform().localPosition = position;
}

TD_REGISTER_COMPONENT(LevelSelectionContentPos) {
    // Start passes this name to Invoke, so both spellings must match.
    type.Method("SetPose", &LevelSelectionContentPos::SetPose);
}

}  // namespace td
