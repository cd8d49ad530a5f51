#include "platform/engine/light.h"

#include "platform/engine/reflection.h"

namespace td {

Light::Light() {
    LiveList<Light>::Add(this);
}
Light::~Light() {
    LiveList<Light>::Remove(this);
}

Vec3 Light::direction() const {
    return transform().forward();
}

TD_REGISTER_COMPONENT(Light) {
    type.Field("directional", &Light::directional);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
}

}  // namespace td
