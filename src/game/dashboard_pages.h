#pragma once
// The dashboard's pages and panels, for BuildDashboard: the tutorial panels
// and hints, the pause page and the time-out popup. Each is made hidden and
// set into the dashboard's fields.

namespace td {

class GameObject;
class KVD_UIDashboardDisplay;
class Scene;

void AddTutorialPanels(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& dashboard);
void AddPausePage(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& dashboard);
void AddTimeOutPopUp(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& dashboard);

}  // namespace td
