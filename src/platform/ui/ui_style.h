#pragma once
// The interface's shared look: the type scale every page sizes its texts
// from, and the panel styles its cards, buttons and badges are drawn with.
// Pages keep their own colours; the sizes and shapes live here, once.

#include "platform/engine/math.h"

namespace td::ui {

// Font sizes in reference-canvas units (the canvas is 1280x720).
struct TypeScale {
    static constexpr int kDisplay = 72;  // the one big number or word of a page
    static constexpr int kTitle = 52;    // a page's title
    static constexpr int kHeading = 36;  // a section, a popup's title
    static constexpr int kBody = 26;     // buttons and running text
    static constexpr int kCaption = 20;  // labels under values, hints
    static constexpr int kSmall = 16;    // fine print
};

enum class TextRole { Display, Title, Heading, Body, Caption, Small };
int FontSize(TextRole role);
// Titles and headings are set bold.
bool IsBold(TextRole role);

// How a panel is drawn (see Image for each field).
struct PanelStyle {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float cornerRadius = 18.0f;
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float shadowSize = 0.0f;
    Vec2 shadowOffset{0.0f, -6.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    bool gradient = false;
    Color gradientColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// A card: a page's or popup's body, rounded, with a soft shadow and a fine
// light edge.
PanelStyle Card(Color color);
// A button face: rounded, lighter at the top than at the bottom, a darker
// edge and a short shadow.
PanelStyle ButtonFace(Color color);
// A pill: ends fully round (badges, counters, bars).
PanelStyle Pill(Color color);
// `c` with its red, green and blue scaled by `factor` (alpha kept).
Color Shade(Color c, float factor);

}  // namespace td::ui
