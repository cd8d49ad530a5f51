#pragma once
// The dashboard's pages and panels, for BuildDashboard: the tutorial panels
// and hints, the pause page, the time-out popup and the result page's
// container. Each is made hidden and set into the dashboard's fields.

namespace td {

class GameObject;
class KVD_UIDashboardDisplay;
class Scene;

void AddTutorialPanels(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& dashboard);
void AddPausePage(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& dashboard);
void AddEndOfLevelPages(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& dashboard);

}  // namespace td
