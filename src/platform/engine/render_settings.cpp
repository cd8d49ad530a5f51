/*
 * Ties each sky and fog member of RenderSettings to a string name in the reflection system, one
 * Field call per member.
 */
#include "platform/engine/render_settings.h"

#include "platform/engine/reflection.h"

namespace td {

TD_REGISTER_COMPONENT(RenderSettings) {
    type.Field("skyMaterial", &RenderSettings::skyMaterial);
    type.Field("fog", &RenderSettings::fog);
    type.Field("fogMatchesSky", &RenderSettings::fogMatchesSky);
    type.Field("fogColor", &RenderSettings::fogColor);
    type.Field("fogDensity", &RenderSettings::fogDensity);
}

}  // namespace td
