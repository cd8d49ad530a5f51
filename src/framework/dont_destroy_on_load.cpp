/*
 * Hands its own object to the engine's persistence call as soon as it awakes.
 */
#include "framework/dont_destroy_on_load.h"

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace td {

void DontDestroyOnLoad::Awake() {
    Object::DontDestroyOnLoad(gameObject());
}

TD_REGISTER_COMPONENT(DontDestroyOnLoad) {}

}  // namespace td
