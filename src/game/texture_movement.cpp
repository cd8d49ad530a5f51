#include "game/texture_movement.h"

#include "platform/engine/mesh_renderer.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace td {

void TextureMovement::Start() {
    rend = GetComponent<MeshRenderer>();
}

void TextureMovement::Update() {
    // From the elapsed time rather than summed frame steps: no drift.
    if (MeshRenderer* r = rend.get()) r->mainTextureOffset = Vec2(Time::time() * scrollSpeed, 0.0f);
}

TD_REGISTER_COMPONENT(TextureMovement) {
    type.Field("scrollSpeed", &TextureMovement::scrollSpeed);
    type.Field("rend", &TextureMovement::rend);
}

}  // namespace td
