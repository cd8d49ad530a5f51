/*
 * Holds the one journal all recorders share, filters it in written order, and registers
 * HookRecorder's fields for reflection.
 */
#include "hook_recorder.h"

#include "platform/engine/reflection.h"

namespace td::testing {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const std::string& e : Journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace td::testing

using td::testing::HookRecorder;
TD_REGISTER_COMPONENT(HookRecorder) {
    type.Field("label", &HookRecorder::label);
    type.Field("updates", &HookRecorder::updates);
}
