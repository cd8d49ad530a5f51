#pragma once
// Buttons: a paint button. A click gives every PaintObject's mesh the
// material Mat; the game's materials are the colour a mesh is drawn in.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class Transform;

class Buttons : public Component {
  public:
    Color Mat{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Ref<Transform>> PaintObject;

    void Start() override;  // listens to its own button
    void Onclick();
};

}  // namespace td
