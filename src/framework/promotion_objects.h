#pragma once
// The promotion side of the boot scene's framework: the web-view controller
// and the in-game drawing of the web-view activity (toasts, the exit page),
// and, on a canvas of their own ("PromotionCanvas") under the framework's
// popups, the social buttons, the more-games strip and the menu ad, each
// hidden until opened. Every root carries DontDestroyOnLoad.

namespace td {

class Scene;

// Each social button's reward.
inline constexpr int kSocialRewardCoins = 50;
// Over the pages, under the coins popup (its rewards come after a follow).
inline constexpr int kPromotionCanvasOrder = 880;

void AddPromotionObjects(Scene& scene);

}  // namespace td
