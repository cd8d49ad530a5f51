/*
 * Samples each icon's distance at texel centres and stores it as a byte, with larger values
 * further inside. The constructor fills the texture row by row of cells; Uv finds a cell again
 * with the same column and row arithmetic, so the two must change together.
 */
#include "platform/ui/icon_atlas.h"

#include <algorithm>
#include <cmath>

namespace td {
namespace {

constexpr int kIcons = static_cast<int>(IconKind::Count);

std::uint8_t Encode(float pixels) {
    // The edge lies at 127.5 and a pixel is 12 levels, so distances beyond about 10.6 pixels
    // either way saturate.
    const float v = 127.5f - pixels * IconAtlas::kLevelsPerPixel;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

IconAtlas::IconAtlas() {
    const int rows = (kIcons + kColumns - 1) / kColumns;
    width_ = kColumns * kCell;
    height_ = rows * kCell;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Encode(1e9f));
    // None is skipped, so its cell keeps the fill value.
    for (int i = 1; i < kIcons; ++i) {
        const int x0 = (i % kColumns) * kCell, y0 = (i / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // Pixel centres; rows go down the texture, y goes up in the icon.
                const Vec2 p{(static_cast<float>(x) + 0.5f - 0.5f * kCell) / kUnitPixels,
                             (0.5f * kCell - static_cast<float>(y) - 0.5f) / kUnitPixels};
                const float d = IconDistance(static_cast<IconKind>(i), p) * kUnitPixels;
                pixels_[static_cast<size_t>(y0 + y) * width_ + x0 + x] = Encode(d);
            }
    }
}

void IconAtlas::Uv(IconKind kind, Vec2& uvMin, Vec2& uvMax) const {
    // Count and larger values land on the last icon, negative ones on None.
    const int i = std::clamp(static_cast<int>(kind), 0, kIcons - 1);
    const Vec2 centre{(static_cast<float>(i % kColumns) + 0.5f) * kCell,
                      (static_cast<float>(i / kColumns) + 0.5f) * kCell};
    const Vec2 texture{static_cast<float>(width_), static_cast<float>(height_)};
    uvMin = (centre - Vec2(kUnitPixels)) / texture;
    uvMax = (centre + Vec2(kUnitPixels)) / texture;
}

float IconAtlas::Decode(std::uint8_t value) {
    return (127.5f - static_cast<float>(value)) / kLevelsPerPixel;
}

}  // namespace td
