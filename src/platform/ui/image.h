#pragma once
// Image: a sprite (by name) or a plain coloured rectangle. A filled image
// shows only `fillAmount` of itself, cut along its fill method: progress bars,
// gauges, the volume bar.

#include <string>

#include "platform/ui/graphic.h"

namespace td {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    std::string sprite;  // empty: a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0..1; read through visibleFill() for drawing, which clamps.
    float fillAmount = 1.0f;
    // Horizontal fills start at the left, vertical at the bottom and radial at
    // the top, going clockwise; this flips the start to the other side.
    bool fillFromEnd = false;

    float visibleFill() const;
};

}  // namespace td
