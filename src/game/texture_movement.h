#pragma once
// TextureMovement: scrolls the main texture of its object's renderer
// sideways with game time (moving belts, water, signs), on that renderer's
// own copy of the material.

#include "platform/engine/component.h"

namespace td {

class MeshRenderer;

class TextureMovement : public Component {
  public:
    float scrollSpeed = 1.0f;  // texture widths per second of game time
    Ref<MeshRenderer> rend;    // found at start

    void Start() override;
    void Update() override;
};

}  // namespace td
