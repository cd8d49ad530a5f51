/*
 * Finds the settings in the current engine, or resets and returns one fallback object shared by
 * callers.
 */
#include "platform/vehicle/kvd_settings.h"

#include "platform/engine/engine.h"

namespace td {

KVD_Settings& KVD_Settings::Instance() {
    if (KVD_Settings* settings = Engine::CurrentService<KVD_Settings>()) return *settings;
    static KVD_Settings idle;
    idle = KVD_Settings{};
    return idle;
}

}  // namespace td
