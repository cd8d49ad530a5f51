#pragma once
// ButtonEventCaller: the scene's dispatcher for 2D sprite buttons. Every
// frame it looks for a press of the primary pointer on a BoxCollider2D and
// calls the method its ClaimButton names, on the ClaimButton's
// messageToOther object or else on the dispatcher's own (a missing receiver
// is fine).

#include "menu/widgets/sprite_button_press.h"
#include "platform/engine/component.h"

namespace td {

class Camera;

class ButtonEventCaller : public Component {
  public:
    Vec3 defaultScale{1.0f};
    Vec3 clickScale{1.1f};
    Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color clickColor{kSpriteClickColor};
    // The camera that shows the buttons; interface sprites are in canvas
    // coordinates, which are world coordinates, so none is needed there.
    Ref<Camera> cam;
    Ref<GameObject> currentButton;
    bool buttonState = false;

    void Start() override;
    void Update() override { Check2DCollisionButton(); }
    void Check2DCollisionButton();

  private:
    bool pointerWasDown_ = false;
};

}  // namespace td
