#include "framework/notification_controller.h"

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {

Ref<NotificationController> NotificationController::instance;

void NotificationController::Awake() {
    instance = this;
}

void NotificationController::initNotivoLocally() {
    Debug::Log("initNotivoLocally with application id \"" + NotivoAppID + "\" and project id \"" +
               GoogleProjectID + "\": no push service in this build");
}

TD_REGISTER_COMPONENT(NotificationController) {
    type.StaticField("instance", &NotificationController::instance);
    type.Field("NotivoAppID", &NotificationController::NotivoAppID);
    type.Field("GoogleProjectID", &NotificationController::GoogleProjectID);
    type.Method("initNotivoLocally", &NotificationController::initNotivoLocally);
}

}  // namespace td
