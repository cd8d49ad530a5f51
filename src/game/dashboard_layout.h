#pragma once
// Building blocks of the in-level interface on the 1280x720 reference
// canvas, on top of the interface builder: elements, rounded plates over the
// course, cards with a coloured rim, labels, icons and button faces, in the
// dashboard's palette. Used by the dashboard's builder and pages.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {

class Button;
class GameObject;
class Image;
class Scene;

namespace dashboard_layout {

inline constexpr Color kShade{0.02f, 0.03f, 0.06f, 0.7f};      // behind a page
inline constexpr Color kHudPlate{0.05f, 0.07f, 0.12f, 0.72f};  // over the course
inline constexpr Color kPanel{0.11f, 0.14f, 0.23f, 1.0f};
inline constexpr Color kPanelEdge{0.98f, 0.62f, 0.16f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kMuted{0.72f, 0.77f, 0.86f, 1.0f};
inline constexpr Color kDrift{1.0f, 0.6f, 0.15f, 1.0f};
inline constexpr Color kEdge{0.3f, 0.82f, 1.0f, 1.0f};
inline constexpr Color kStar{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr Color kStarSlot{1.0f, 1.0f, 1.0f, 0.14f};
inline constexpr Color kGreen{0.2f, 0.68f, 0.32f, 1.0f};
inline constexpr Color kBlue{0.2f, 0.47f, 0.88f, 1.0f};
inline constexpr Color kOrange{0.93f, 0.5f, 0.12f, 1.0f};
inline constexpr Color kRed{0.84f, 0.22f, 0.2f, 1.0f};
inline constexpr Color kControl{1.0f, 1.0f, 1.0f, 0.28f};
inline constexpr Color kCaptionShadow{0.0f, 0.0f, 0.0f, 0.35f};
inline constexpr float kPlateRadius = 16.0f;
inline constexpr float kCardRadius = 26.0f;

using ui::At;
using ui::Centered;
using ui::Stretch;

GameObject& Element(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect);
// A rectangle of colour that catches pointers only when asked to.
Image& Fill(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            Color color, bool catchesPointers = false);
// The darkening behind a page over the whole canvas; it catches pointers so
// that the course's controls below take no press.
GameObject& Shade(Scene& scene, std::string_view name, GameObject& parent);
// A rounded plate that catches pointers, so that a press on it never reaches
// what lies below; children go on it.
GameObject& Panel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                  Color color);
// A card: a rounded panel with a rim of `edge` units in `edgeColor` around
// its body, and a soft shadow.
struct Plate {
    GameObject& root;  // the edge; shown and hidden as the panel
    GameObject& body;  // children go here
};
Plate EdgedPanel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                 Color body, Color edgeColor, float edge);
Text& Label(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            std::string_view text, int size, Color color = kWhite, bool bold = false,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A button face in `color` (lighter at the top, a darker edge, a short
// shadow) with a bold caption ("Caption").
Button& MakeButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                   Color color, std::string_view caption, int captionSize);
// The same with an icon ("Icon") at its left.
Button& MakeIconButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                       Color color, IconKind icon, std::string_view caption, int captionSize);
// An icon with a faint drop shadow, for reading over the course.
Image& Icon(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            IconKind icon, Color color);

}  // namespace dashboard_layout
}  // namespace td
