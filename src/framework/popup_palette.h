#pragma once
// The colours the framework's popups share with the other popups over the
// menu (fuel, bonuses), so that they look like one family.

#include "platform/engine/math.h"

namespace td::popup_palette {

inline constexpr Color kShade{0.02f, 0.03f, 0.06f, 0.72f};  // behind the popup
inline constexpr Color kPanel{0.12f, 0.16f, 0.26f, 1.0f};
inline constexpr Color kPanelEdge{0.98f, 0.76f, 0.22f, 1.0f};
inline constexpr Color kGreen{0.22f, 0.7f, 0.32f, 1.0f};
inline constexpr Color kRed{0.85f, 0.25f, 0.22f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace td::popup_palette
