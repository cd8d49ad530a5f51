#pragma once
// NotificationController: the push-service side of the framework (a scene
// singleton of the boot scene). The remote configuration writes its
// application and project ids; initNotivoLocally starts the push service with
// them. The push service and the reminder schedule are not part of this
// build: starting is logged.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class NotificationController : public Component {
  public:
    static Ref<NotificationController> instance;

    std::string NotivoAppID;
    std::string GoogleProjectID;

    void Awake() override;
    void initNotivoLocally();
};

}  // namespace td
