#pragma once
// FlagCollectable: one flag of a flag level's chain. Its object carries a box
// trigger tagged "Flag"; the player car collects it on entering (EnalbeNext).
//
// At start each flag hides the next one of the chain (unless enableAll), so
// only the chain's first flag shows; collecting a flag shows the next. When
// the count reaches the level's collectTarget the level is completed and the
// third star shown, again for every further flag collected.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class FlagCollectable : public Component {
  public:
    bool enableAll = false;      // the next flag is not hidden at start
    Ref<GameObject> flagObject;  // the visible flag
    Ref<GameObject> nextFlag;    // the next flag of the chain; optional

    static constexpr float kHideNextDelay = 0.1f;

    void Start() override;
    void CheckFlagVisibility();
    void EnalbeNext();
};

}  // namespace td
