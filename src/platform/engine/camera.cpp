#include "platform/engine/camera.h"

#include <algorithm>

#include "platform/engine/reflection.h"

namespace td {

// Every camera alive, in creation order; main() filters by liveness so that
// enable/disable hooks need not keep a second list in step.
std::vector<Camera*>& Camera::All() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera::Camera() {
    All().push_back(this);
}

Camera::~Camera() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : All()) {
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
