#pragma once
// CarResetFade: a full-screen black Image that follows a car's reset: it
// fades in while the car is taken off the road and out once it stands on
// the course again. It never catches a press.

#include "platform/engine/component.h"

namespace td {

class KVD_CarController;
class Image;

class CarResetFade : public Component {
  public:
    Ref<KVD_CarController> car;  // empty: the scene manager's player car

    void Awake() override;
    void LateUpdate() override;

  private:
    Ref<Image> image_;
};

}  // namespace td
