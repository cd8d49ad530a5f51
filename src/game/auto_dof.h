#pragma once
// AutoDOF: keeps a camera's depth of field on whatever the camera looks at.
// Every physics step a ray straight ahead from the camera finds the nearest
// thing, and the focal length eases towards its distance (faster with a
// larger `delay`). The effect is switched on and off with this component.

#include "platform/engine/component.h"

namespace td {

class DepthOfField;

class AutoDOF : public Component {
  public:
    float delay = 1.0f;
    Ref<Transform> cam;     // this object's transform, found when created
    Ref<DepthOfField> dof;  // the camera's effect, found when created

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};

}  // namespace td
