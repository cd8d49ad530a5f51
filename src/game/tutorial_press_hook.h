#pragma once
// TutorialPressHook: the first-play tutorial's ear on one on-screen driving
// control (KVD_UIController, on the same object). While the saved
// "firstTimeTutorial" is "true", every press resumes the game (time scale 1),
// gas moves the tutorial on from its press-gas panel, and right steer from
// its steer-right panel. The control hands it every press, also while the
// tutorial has the control disabled.
//
// GameManager gives every driving control under the dashboard's controller
// group one of these at start; a scene may also place them itself.

#include "platform/engine/component.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {

class TutorialPressHook : public Component, public IDrivingControlHandler {
  public:
    void OnDrivingControlPressed(KVD_UIController& control) override;
};

}  // namespace td
