/*
 * Holds three fixed sets of sky and ambient colours and picks one by material name. The match is
 * exact and case-sensitive, so "city" gets the airport sky.
 */
#include "platform/render/sky_palette.h"

namespace td {

const SkyPalette& SkyPaletteFor(std::string_view material) {
    // Static, so the returned reference stays valid after the call and callers may keep it.
    static const SkyPalette airport{{0.22f, 0.47f, 0.85f}, {0.70f, 0.83f, 0.95f},
                                    {0.62f, 0.68f, 0.72f}, {1.00f, 0.97f, 0.90f},
                                    {0.42f, 0.48f, 0.58f}, {0.26f, 0.25f, 0.23f}};
    static const SkyPalette city{{0.10f, 0.10f, 0.28f}, {0.96f, 0.52f, 0.32f},
                                 {0.35f, 0.28f, 0.32f}, {1.00f, 0.72f, 0.50f},
                                 {0.34f, 0.30f, 0.42f}, {0.22f, 0.16f, 0.16f}};
    static const SkyPalette desert{{0.45f, 0.60f, 0.80f}, {0.96f, 0.84f, 0.64f},
                                   {0.85f, 0.72f, 0.52f}, {1.00f, 0.92f, 0.78f},
                                   {0.50f, 0.46f, 0.42f}, {0.34f, 0.27f, 0.20f}};
    if (material == "City") return city;
    if (material == "Desert") return desert;
    return airport;
}

}  // namespace td
