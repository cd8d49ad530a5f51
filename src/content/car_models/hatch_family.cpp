#include "content/car_models/car_shape.h"

namespace td::models {

// Short nose, tall glass and a steep tail: the small cars of the garage.
CarShape HatchShape(int variant) {
    CarShape s;
    s.body = {{-0.485f, 0.17f, 0.62f, 0.96f},
              {-0.40f, 0.16f, 0.64f, 0.98f},
              {0.15f, 0.16f, 0.62f, 0.98f},
              {0.36f, 0.17f, 0.56f, 0.97f},
              {0.485f, 0.20f, 0.48f, 0.94f}};
    s.bevel = 0.09f;
    s.glassFront = 0.16f;
    s.roofFront = 0.0f;
    s.roofRear = -0.36f;
    s.glassRear = -0.45f;
    s.roofHeight = 0.98f;
    s.roofWidth = 0.84f;
    s.rim = {4, Plain(Color(0.55f, 0.56f, 0.58f, 1)), 0.04f, false};
    if (variant == 1) {  // hot hatch: kit, twin pipes, a lip over the tail
        s.body[4].top = 0.46f;
        s.roofHeight = 0.95f;
        s.bodyKit = true;
        s.spoiler = Spoiler::Lip;
        s.exhausts = 2;
        s.rim = {7, kBlackTrim, 0.07f, false};
    } else if (variant == 2) {  // rally: lamps on the roof, a wing, white rims
        s.body[0].bottom = 0.2f;
        s.body[4].bottom = 0.23f;
        s.lightBar = true;
        s.spoiler = Spoiler::Wing;
        s.roofHeight = 0.93f;
        s.rim = {6, Plain(Color(0.95f, 0.95f, 0.95f, 1)), 0.05f, false};
    }
    return s;
}

}  // namespace td::models
