#pragma once
// The framework's engagement popups on its canvas in the boot scene: the rate
// page, the share page and the exit popup (drawn last, over every other
// popup), and the full-screen switch of the first launch. They live for the
// whole run with the canvas they sit on.

namespace td {

class Scene;

// Fallback texts of the pages, until the remote configuration gives others.
inline constexpr const char* kRatePageText =
    "Enjoying Tarmac Drift? Tell us how many stars it earns!";
inline constexpr const char* kSharePageText = "Share Tarmac Drift with your friends!";
inline constexpr const char* kExitQuestion = "Do you really want to leave Tarmac Drift?";

// Adds them to the canvas at `/FrameworkCanvas` (built before), and the
// full-screen switch as a root of its own.
void AddEngagementPopUps(Scene& scene);

}  // namespace td
