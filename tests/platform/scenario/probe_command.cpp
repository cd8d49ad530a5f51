// `probe bump|fail|mistake SECONDS`: a command contributed the way the
// libraries above the runner contribute theirs, for the runner's tests.

#include "platform/engine/object.h"
#include "platform/scenario/extension.h"
#include "probe_scene.h"

namespace td::scenario_test {
namespace {

using namespace td::scenario;

CommandOutcome RunProbe(const CommandArgs& args, ScenarioContext& context) {
    context.RunFrames(FramesFor(args.Number(1)));
    switch (args.Choice(0)) {
        case 0: {
            auto* probe = Object::FindObjectOfType<ScenarioProbe>();
            if (!probe) return CommandOutcome::Fail("expected a live ScenarioProbe, got none");
            ++probe->hitCount;
            return {};
        }
        case 1:
            return CommandOutcome::Fail("expected the probe to pass, got a failure");
        default:
            return CommandOutcome::Mistake("the probe was told to report a mistake");
    }
}

TD_REGISTER_SCENARIO_COMMAND(probe, RunProbe,
                             arg::Choice("a probe action", {"bump", "fail", "mistake"}),
                             arg::Seconds());

}  // namespace
}  // namespace td::scenario_test
