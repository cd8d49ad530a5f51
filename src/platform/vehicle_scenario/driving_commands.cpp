// The vehicle package's scenario commands: the on-screen driving controls and
// the autopilot, pressed and switched as a player (or the desktop's
// --autopilot) would.
//
//   press CONTROL / release CONTROL / hold CONTROL SECONDS
//   autopilot on|off
//
// CONTROL is gas, brake, handBrake, leftBtn or rightBtn; a control that is not
// live on screen fails the expectation that it is there.

#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/scenario/extension.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

using namespace td::scenario;

// In the order of ButtonType.
const std::vector<std::string> kControls = {"gas", "brake", "handBrake", "leftBtn", "rightBtn"};

ArgSpec ControlArg() {
    return arg::Choice("a driving control", kControls);
}

// The first live control of that kind, in scene order.
KVD_UIController* LiveControl(int kind) {
    for (KVD_UIController* c : Object::FindObjectsOfType<KVD_UIController>())
        if (c->isActiveAndEnabled() && static_cast<int>(c->_buttonType) == kind) return c;
    return nullptr;
}

CommandOutcome NoControl(int kind, const char* verb) {
    return CommandOutcome::Fail("expected a live " + kControls[static_cast<size_t>(kind)] +
                                " control to " + verb + ", got none on screen");
}

CommandOutcome RunPress(const CommandArgs& args, ScenarioContext&) {
    KVD_UIController* control = LiveControl(args.Choice(0));
    if (!control) return NoControl(args.Choice(0), "press");
    control->PressDown();
    return {};
}

CommandOutcome RunRelease(const CommandArgs& args, ScenarioContext&) {
    KVD_UIController* control = LiveControl(args.Choice(0));
    if (!control) return NoControl(args.Choice(0), "release");
    control->PressUp();
    return {};
}

CommandOutcome RunHold(const CommandArgs& args, ScenarioContext& context) {
    if (!LiveControl(args.Choice(0))) return NoControl(args.Choice(0), "hold");
    LiveControl(args.Choice(0))->PressDown();
    context.RunFrames(FramesFor(args.Number(1)));
    // The control may have gone (a scene change while held); nothing to release then.
    if (KVD_UIController* control = LiveControl(args.Choice(0))) control->PressUp();
    return {};
}

CommandOutcome RunAutopilot(const CommandArgs& args, ScenarioContext&) {
    bool on = args.Choice(0) == 0;
    Autopilot* autopilot = Object::FindObjectOfType<Autopilot>();
    if (!autopilot)
        return CommandOutcome::Fail(std::string("expected a live Autopilot to turn ") +
                                    (on ? "on" : "off") + ", got none");
    on ? autopilot->TurnOn() : autopilot->TurnOff();
    return {};
}

TD_REGISTER_SCENARIO_COMMAND(press, RunPress, ControlArg());
TD_REGISTER_SCENARIO_COMMAND(release, RunRelease, ControlArg());
TD_REGISTER_SCENARIO_COMMAND(hold, RunHold, ControlArg(), arg::Seconds());
TD_REGISTER_SCENARIO_COMMAND(autopilot, RunAutopilot, arg::OnOff());

}  // namespace
}  // namespace td
