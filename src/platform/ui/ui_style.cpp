/*
 * Turns a text role into a size and weight, and a single base colour into a whole panel style.
 * Card and ButtonFace derive their edge, shadow and gradient from that colour through Shade or its
 * alpha, so a caller picks one colour and the rest follows.
 */
#include "platform/ui/ui_style.h"

#include <algorithm>

namespace td::ui {

int FontSize(TextRole role) {
    switch (role) {
        case TextRole::Display:
            return TypeScale::kDisplay;
        case TextRole::Title:
            return TypeScale::kTitle;
        case TextRole::Heading:
            return TypeScale::kHeading;
        case TextRole::Body:
            return TypeScale::kBody;
        case TextRole::Caption:
            return TypeScale::kCaption;
        case TextRole::Small:
            return TypeScale::kSmall;
    }
    // Reached only by a value outside the enumerators, which gets the body size.
    return TypeScale::kBody;
}

bool IsBold(TextRole role) {
    return role == TextRole::Display || role == TextRole::Title || role == TextRole::Heading;
}

// Clamping keeps a brightened channel in range: 0.9 at factor 1.12 gives 1.008, stored as 1.
Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

PanelStyle Card(Color color) {
    PanelStyle s;
    s.color = color;
    s.cornerRadius = 24.0f;
    s.outlineWidth = 2.0f;
    // Edge and shadow fade with the card: at alpha 0.5 they get 0.08 and 0.225.
    s.outlineColor = {1.0f, 1.0f, 1.0f, 0.16f * color.a};
    s.shadowSize = 18.0f;
    s.shadowOffset = {0.0f, -8.0f};
    s.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f * color.a};
    s.gradient = true;
    s.gradientColor = Shade(color, 0.8f);
    return s;
}

PanelStyle ButtonFace(Color color) {
    PanelStyle s;
    // A channel of 0.5 becomes 0.56 here, 0.41 in the gradient and 0.3 in the outline.
    s.color = Shade(color, 1.12f);
    s.cornerRadius = 16.0f;
    s.outlineWidth = 2.5f;
    s.outlineColor = Shade(color, 0.6f);
    s.shadowSize = 6.0f;
    s.shadowOffset = {0.0f, -4.0f};
    s.shadowColor = {0.0f, 0.0f, 0.0f, 0.4f * color.a};
    s.gradient = true;
    s.gradientColor = Shade(color, 0.82f);
    return s;
}

PanelStyle Pill(Color color) {
    PanelStyle s;
    s.color = color;
    // More than half of any side on the 1280x720 canvas.
    s.cornerRadius = 1000.0f;
    return s;
}

}  // namespace td::ui
