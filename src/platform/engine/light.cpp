/*
 * Takes the light's direction from its transform and registers its fields by name, so reflection
 * can reach them.
 */
#include "platform/engine/light.h"

#include "platform/engine/reflection.h"

namespace td {

Vec3 Light::direction() const {
    return transform().forward();
}

TD_REGISTER_COMPONENT(Light) {
    type.Field("directional", &Light::directional);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
}

}  // namespace td
