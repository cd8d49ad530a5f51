#pragma once
// LevelSelectionContentPos: on the scroll content of the level strip. A tenth
// of a second after it first runs it moves the strip so that the last
// selected level's button is in view: buttons sit kButtonSpacing apart, so
// level S puts the content at S * -kButtonSpacing (0 with none selected).

#include "platform/engine/component.h"

namespace td {

class LevelSelectionContentPos : public Component {
  public:
    static constexpr float kButtonSpacing = 380.0f;
    static constexpr float kPoseDelay = 0.1f;

    void Start() override;
    void SetPose();
};

}  // namespace td
