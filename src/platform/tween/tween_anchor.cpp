#include "platform/tween/tween_anchor.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/tween/tween_pool.h"

namespace td {

TweenAnchor::~TweenAnchor() {
    // Only the address is compared: the object is half torn down by now.
    TweenPool::Get().CancelAll(&gameObject());
}

void TweenAnchor::EnsureOn(GameObject& object) {
    if (!object.GetComponent<TweenAnchor>()) object.AddComponent<TweenAnchor>();
}

// Registered so that copies of a tweened object can be made by reflection.
TD_REGISTER_COMPONENT(TweenAnchor) {}

}  // namespace td
