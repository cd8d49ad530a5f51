#pragma once
// The sky of each scenery theme, named by RenderSettings' sky material.

#include <string_view>

#include "platform/engine/math.h"

namespace td {

struct SkyPalette {
    Vec3 zenith;
    Vec3 horizon;
    Vec3 ground;         // below the horizon, far away
    Vec3 sunColor;       // multiplies the light's own colour
    Vec3 skyAmbient;     // light from above on upward faces
    Vec3 groundAmbient;  // bounce light on downward faces
};

// "Airport": clear blue; "City": dusk; "Desert": warm haze. An unknown name
// falls back to the airport sky rather than to black.
const SkyPalette& SkyPaletteFor(std::string_view material);

}  // namespace td
