#pragma once
// PopUpTweens: the entrance of a popup's parts, played each time it is
// enabled, in four groups: pop-up objects shrink in from twice their size,
// buttons grow from nothing, and two rows slide in from below and from above.
// Within a group every object starts 0.1 s after the one before it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;

class PopUpTweens : public Component {
  public:
    static constexpr float kStagger = 0.1f;
    static constexpr float kPopUpFromScale = 2.0f;
    static constexpr float kMoveBottomFromY = -100.0f;  // world y
    static constexpr float kMoveTopRise = 500.0f;       // above the object's own world y

    float popUpScaleTime = 0.0f;
    // Not restored after a showing: each showing goes on from where the last ended.
    float popUpDelayTime = 0.0f;
    std::vector<Ref<GameObject>> tweenPopUpObjects;
    float buttonScaleTime = 0.0f;
    float buttonDelayTime = 0.0f;
    std::vector<Ref<GameObject>> tweenButtonObjects;
    float buttonMoveBottomTime = 0.0f;
    float buttonMoveBottomDelayTime = 0.0f;
    std::vector<Ref<GameObject>> moveButtonBottomObjects;
    float buttonMoveTopTime = 0.0f;
    float buttonMoveTopDelayTime = 0.0f;
    std::vector<Ref<GameObject>> moveButtonTopObjects;
    // The configured delays of the button, from-below and from-above groups.
    float delayOnStart = 0.0f;
    float moveBottomDelayOnStart = 0.0f;
    float moveTopDelayOnStart = 0.0f;

    void Awake() override;
    void OnEnable() override;

  private:
    void PlayEntrance();
};

}  // namespace td
