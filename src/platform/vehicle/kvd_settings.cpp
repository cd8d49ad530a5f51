#include "platform/vehicle/kvd_settings.h"

namespace td {

KVD_Settings& KVD_Settings::Instance() {
    static KVD_Settings settings;
    return settings;
}

}  // namespace td
