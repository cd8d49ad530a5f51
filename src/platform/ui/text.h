#pragma once
// Text: a label drawn in its element's rectangle.

#include <string>

#include "platform/ui/graphic.h"

namespace td {

// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    // Labels do not catch pointers unless asked to: a caption laid over a
    // button must not swallow the button's press.
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;  // reference-canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // A drop shadow a little below and right of the glyphs, for a label
    // read over the moving scene; none while its alpha is 0.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace td
