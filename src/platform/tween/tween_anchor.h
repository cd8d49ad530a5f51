#pragma once
// TweenAnchor: put on an object the first time it is tweened, so that its
// tweens end when it is destroyed instead of writing into freed memory.

#include "platform/engine/component.h"

namespace td {

class TweenAnchor : public Component {
  public:
    ~TweenAnchor() override;
    static void EnsureOn(GameObject& object);
};

}  // namespace td
