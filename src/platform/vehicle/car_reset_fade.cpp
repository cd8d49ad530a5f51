/*
 * Copies a car's reset fade into the alpha of the Image cached in Awake.
 */
#include "platform/vehicle/car_reset_fade.h"

#include "platform/engine/reflection.h"
#include "platform/ui/image.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_scene_manager.h"

namespace td {

void CarResetFade::Awake() {
    image_ = GetComponent<Image>();
    if (image_) {
        image_->raycastTarget = false;
        image_->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void CarResetFade::LateUpdate() {
    if (!image_) return;
    const KVD_CarController* followed = car.get();
    // Looked up on each call, not stored, so a change of player car is picked up.
    if (!followed)
        if (const KVD_SceneManager* manager = KVD_SceneManager::Instance())
            followed = manager->activePlayerVehicle.get();
    // Without a car the overlay clears instead of keeping its last alpha.
    const float fade = followed ? followed->resetFade() : 0.0f;
    image_->color = Color(0.0f, 0.0f, 0.0f, fade);
}

TD_REGISTER_COMPONENT(CarResetFade) {}

}  // namespace td
