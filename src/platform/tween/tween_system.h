#pragma once
// Tween: the engine system that advances every tween in the tweens slot of
// the frame (frame_loop.h). The tweens themselves are the engine's
// (TweenPool, a service), so each engine starts and ends with none.

#include "platform/engine/engine.h"

namespace td {

class Tween : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kTween;

    void OnTweens(float dt, float unscaledDt) override;
};

}  // namespace td
