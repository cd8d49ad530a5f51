/*
 * Registers the beam's dimensions and mesh subdivisions under their field names, so the engine's
 * reflection can reach them; the component has no behaviour of its own.
 */
#include "game/lightbeam_settings.h"

#include "platform/engine/reflection.h"

namespace td {

TD_REGISTER_COMPONENT(LightbeamSettings) {
    type.Field("RadiusTop", &LightbeamSettings::RadiusTop);
    type.Field("RadiusBottom", &LightbeamSettings::RadiusBottom);
    type.Field("Length", &LightbeamSettings::Length);
    type.Field("Subdivisions", &LightbeamSettings::Subdivisions);
    type.Field("SubdivisionsHeight", &LightbeamSettings::SubdivisionsHeight);
}

}  // namespace td
