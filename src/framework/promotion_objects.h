#pragma once
// The promotion side of the boot scene's framework: the web-view controller
// and the in-game drawing of the web-view activity (toasts, the exit page).
// Every root carries DontDestroyOnLoad.

namespace td {

class Scene;

void AddPromotionObjects(Scene& scene);

}  // namespace td
