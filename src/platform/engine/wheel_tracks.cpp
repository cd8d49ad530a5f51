/*
 * Exposes tyreWidth to the engine's reflection; the other members are not registered here.
 */
#include "platform/engine/wheel_tracks.h"

#include "platform/engine/reflection.h"

namespace td {

TD_REGISTER_COMPONENT(WheelTracks) {
    type.Field("tyreWidth", &WheelTracks::tyreWidth);
}

}  // namespace td
