#pragma once
// The icons baked into one single-channel texture of distance values, one
// square cell per icon, so the renderer draws any icon at any size with one
// texture lookup and a smooth edge. Baked once at start-up.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/icon.h"

namespace td {

class IconAtlas {
  public:
    static constexpr int kCell = 72;          // pixels per icon cell
    static constexpr float kUnitPixels = 32;  // cell pixels per icon unit (icon square is -1..1)
    static constexpr float kLevelsPerPixel = 12;  // stored value per pixel of distance
    static constexpr int kColumns = 8;

    IconAtlas();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The texture coordinates (0..1, v down) of the icon's -1..1 square.
    void Uv(IconKind kind, Vec2& uvMin, Vec2& uvMax) const;
    // The distance in cell pixels that a stored value stands for (negative inside).
    static float Decode(std::uint8_t value);

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace td
