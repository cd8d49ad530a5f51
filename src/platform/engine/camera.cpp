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
    // Cameras look along their +Z like every other object's forward.
    return glm::lookAt(eye, eye + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect > 0.0f ? aspect : 1.0f, nearClipPlane,
                            farClipPlane);
}

TD_REGISTER_COMPONENT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("depth", &Camera::depth);
}

}  // namespace td
