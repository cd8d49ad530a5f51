#pragma once
// DrivingControlsDisplay: how the on-screen driving controls under its
// object look. A held control lights up (pressedAlpha, the rest idleAlpha);
// after `hideAfterSeconds` of driving on the keyboard or a gamepad with no
// touch or mouse press, the controls fade out, and the next touch or mouse
// press brings them back. Faded out, they still take presses. A control
// that is not interactable (a tutorial holding the steering) shows dimmed.

#include <vector>

#include "platform/engine/component.h"

namespace td {

class Graphic;
class Image;
class KVD_UIController;

class DrivingControlsDisplay : public Component {
  public:
    float idleAlpha = 0.35f;
    float pressedAlpha = 0.75f;
    float disabledAlpha = 0.12f;  // a control that is not interactable
    float hideAfterSeconds = 4.0f;
    float fadeSeconds = 0.4f;
    float visibility = 1.0f;  // 0 faded out .. 1 shown

    bool hidden() const { return hidden_; }
    void Start() override;  // finds the controls under it, once
    void Update() override;

  private:
    struct Control {
        Ref<KVD_UIController> control;
        Ref<Image> image;
        Ref<Graphic> label;
    };
    std::vector<Control> controls_;
    float keySeconds_ = 0.0f;  // of keyboard or gamepad driving since the last press
    bool hidden_ = false;
    int lastPressCount_ = -1;
};

}  // namespace td
