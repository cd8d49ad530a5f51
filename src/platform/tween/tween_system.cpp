#include "platform/tween/tween_system.h"

#include "platform/tween/tween.h"

namespace td {

// Tweens of a previous run hold callbacks into objects that are gone.
Tween::Tween() {
    Tweens::CancelEverything();
}
Tween::~Tween() {
    Tweens::CancelEverything();
}

void Tween::OnTweens(float dt, float unscaledDt) {
    Tweens::Update(dt, unscaledDt);
}

TD_REGISTER_SYSTEM(Tween);

}  // namespace td
