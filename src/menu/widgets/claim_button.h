#pragma once
// ClaimButton: one 2D sprite button. It names the method a press calls
// (MethodToCall) and, optionally, the object that receives it
// (messageToOther). Its own check reacts only to presses on an object of its
// own name, sends to messageToOther or else to the scene's ButtonEventCaller,
// and stores the number in a "LevelBtn" button's name under "Level". Nothing
// runs it every frame; the dispatcher does the work for the scene.

#include <string>

#include "menu/widgets/sprite_button_press.h"
#include "platform/engine/component.h"

namespace td {

class ButtonEventCaller;
class Camera;

class ClaimButton : public Component {
  public:
    static constexpr const char* kLevelButtonTag = "LevelBtn";

    Ref<ButtonEventCaller> buttonEventCaller;
    std::string MethodToCall;
    Vec3 defaultScale{1.0f};
    Vec3 clickScale{1.1f};
    Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color clickColor{kSpriteClickColor};
    Ref<GameObject> messageToOther;
    Ref<Camera> cam;
    Ref<GameObject> currentButton;
    bool buttonState = false;

    void Start() override;
    void Check2DCollisionButton();

    // The number in a button's name ("Level12" -> 12); -1 when it has none.
    static int NumberInName(const std::string& name);

  private:
    bool pointerWasDown_ = false;
};

}  // namespace td
