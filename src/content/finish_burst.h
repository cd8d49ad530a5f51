#pragma once
// FinishBurst: the finish's confetti. It sits on the finish particles'
// object, which the level flow shows when the car crosses the line; each time
// it is shown its child pieces burst out of the middle, tumble and flutter
// down to lie on the ground. It runs on the real clock, so the finish's slow
// motion and a result page that stops the game leave it playing.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace td {

class FinishBurst : public Component {
  public:
    float burstSpeed = 11.0f;  // m/s, the fastest piece
    float gravity = 7.0f;      // m/s^2, eased by the air
    float fallSpeed = 2.2f;    // m/s, the most a fluttering piece falls at

    void OnEnable() override;
    void Update() override;
    float elapsed() const { return elapsed_; }

  private:
    struct Piece {
        Vec3 velocity{0.0f}, spinAxis{0, 1, 0};
        float spinRate = 0.0f;
        bool landed = false;
    };
    std::vector<Piece> pieces_;
    float elapsed_ = 0.0f;
};

}  // namespace td
