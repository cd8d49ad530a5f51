#pragma once
// Image: a sprite (by name), a picture (a downloaded Texture2D, stretched
// over the element and tinted by `color`), an icon or a coloured panel. A panel may have
// rounded corners, an outline, a soft shadow and a top-to-bottom gradient; an
// icon (icon.h) is drawn in `color` over the element's square. A filled image
// shows only `fillAmount` of itself, cut along its fill method: progress bars,
// gauges, the volume bar; a rounded bar keeps its rounding where it is cut.

#include <memory>
#include <string>

#include "platform/engine/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/icon.h"

namespace td {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    std::string sprite;  // empty: a plain rectangle in `color`
    // Drawn instead of the panel when set; shared with whoever downloaded it.
    std::shared_ptr<const Texture2D> texture;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0..1; read through visibleFill() for drawing, which clamps.
    float fillAmount = 1.0f;
    // Horizontal fills start at the left, vertical at the bottom and radial at
    // the top, going clockwise; this flips the start to the other side.
    bool fillFromEnd = false;

    // Shown instead of a panel when set, centred in the element's rectangle
    // at the size of its shorter side.
    IconKind icon = IconKind::None;
    // Panel look, in reference-canvas units. The radius is held to half the
    // shorter side, so a large one gives a pill.
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;  // drawn inside the edge
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    // A soft shadow under the panel: how far it fades out, and its offset.
    float shadowSize = 0.0f;
    Vec2 shadowOffset{0.0f, -6.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    // When on, the panel goes from `color` at the top to this at the bottom.
    bool gradient = false;
    Color gradientColor{1.0f, 1.0f, 1.0f, 1.0f};

    float visibleFill() const;
};

}  // namespace td
