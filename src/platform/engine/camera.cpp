#include "platform/engine/camera.h"

#include "platform/engine/reflection.h"

namespace td {

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : LiveList<Camera>::All()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    Vec3 eye = t.position();
    // Cameras look along their +Z like every other object's forward, with
    // their +X on screen right: a left-handed view, as the transforms are.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Depth -1..1 in clip space as OpenGL has it, +Z into the screen.
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect > 0.0f ? aspect : 1.0f,
                                 nearClipPlane, farClipPlane);
}

TD_REGISTER_COMPONENT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("depth", &Camera::depth);
}

}  // namespace td
