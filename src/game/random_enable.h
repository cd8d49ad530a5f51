#pragma once
// RandomEnable: at start picks one of `_object` at random (each as likely)
// and activates it; the others stay as the scene placed them. The pick is
// kept in `randomNum`.

#include <vector>

#include "platform/engine/component.h"

namespace td {

class GameObject;

class RandomEnable : public Component {
  public:
    std::vector<Ref<GameObject>> _object;
    int randomNum = 0;

    void Start() override;
};

}  // namespace td
