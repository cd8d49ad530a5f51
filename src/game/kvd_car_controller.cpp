#include "game/kvd_car_controller.h"

#include "platform/engine/reflection.h"

namespace td {

TD_REGISTER_COMPONENT(KVD_CarControllerV3) {
    type.Base<KVD_CarController>();
    type.Field("driftCount", &KVD_CarControllerV3::driftCount);
    type.Field("edgeDriftCount", &KVD_CarControllerV3::edgeDriftCount);
    type.Field("driftTime", &KVD_CarControllerV3::driftTime);
    type.Field("totalDrift", &KVD_CarControllerV3::totalDrift);
    type.Field("totalEdgeDrift", &KVD_CarControllerV3::totalEdgeDrift);
    type.Field("isEdgeDrift", &KVD_CarControllerV3::isEdgeDrift);
    type.Field("driftMultiply", &KVD_CarControllerV3::driftMultiply);
    type.Field("driftRecorded", &KVD_CarControllerV3::driftRecorded);
    type.Field("canHit", &KVD_CarControllerV3::canHit);
    type.Method("ResetPlayerCar", &KVD_CarControllerV3::ResetPlayerCar);
    type.Method("EnableHitAgain", &KVD_CarControllerV3::EnableHitAgain);
}

}  // namespace td
