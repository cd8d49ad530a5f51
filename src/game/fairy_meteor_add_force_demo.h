#pragma once
// FairyMeteorAddForceDemo: gives its object's rigid body one push at start,
// `direction` × `strength` (a meteor of the scenery sent on its way).

#include <cstdint>

#include "platform/engine/component.h"

namespace td {

class Rigidbody;

class FairyMeteorAddForceDemo : public Component {
  public:
    int32_t strength = 0;
    Vec3 direction{0.0f};
    Ref<Rigidbody> rb;  // found when created

    void Awake() override;
    void Start() override;
};

}  // namespace td
