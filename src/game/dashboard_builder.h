#pragma once
// BuildDashboard: the game scene's in-level interface on a canvas of its own:
// the level targets and stars, the score and hit counter, the pause and reset
// buttons, the gauge cluster with its lamps and the time display, the driving
// controls, the tutorial panels and hints, the pause page and the time-out
// popup, and over them all the fade of the player car's reset. Every panel
// the level flow shows later starts hidden; every button is bound to its
// handler on the dashboard. The result page is the result screen's
// (AddResultPage, on the same canvas), handed to `resultPage` by the scene
// that builds both.

namespace td {

class KVD_UIDashboardDisplay;
class Scene;
class Text;

struct DashboardParts {
    KVD_UIDashboardDisplay& dashboard;  // on the canvas object, beside its KVD_DashboardInputs
    Text& timeDisplay;                  // for the level timer; a child of the gauge cluster
};

inline constexpr int kDashboardCanvasOrder = 10;

DashboardParts BuildDashboard(Scene& scene);

}  // namespace td
