#pragma once
// lerpDOF: eases a camera's focal length towards `lerpTo` every frame. Once
// it is within `Optimizer` of it, the focus travels back to where it started
// (`PingPong`) or the component switches itself off.

#include "platform/engine/component.h"

namespace td {

class DepthOfField;

class lerpDOF : public Component {
  public:
    float startFL = 0.0f;  // 0: the effect's focal length when created
    float lerpTo = 8.0f;
    float damping = 0.25f;
    float Optimizer = 0.25f;
    bool PingPong = true;
    Ref<DepthOfField> dof;  // the camera's effect, found when created

    void Awake() override;
    void Update() override;
};

}  // namespace td
