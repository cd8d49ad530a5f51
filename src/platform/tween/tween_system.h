#pragma once
// Tween: the engine system that advances every tween in the tweens slot of
// the frame (frame_loop.h). Each engine starts and ends with no tweens.

#include "platform/engine/engine.h"

namespace td {

class Tween : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kTween;

    Tween();
    ~Tween() override;
    void OnTweens(float dt, float unscaledDt) override;
};

}  // namespace td
