#include "content/car_models/car_shape.h"

namespace td::models {

// Flat, high hood and deck, a short roof: the muscle cars.
CarShape MuscleShape(int variant) {
    CarShape s;
    s.body = {{-0.485f, 0.20f, 0.60f, 0.97f},
              {-0.30f, 0.18f, 0.62f, 0.99f},
              {0.30f, 0.18f, 0.62f, 0.99f},
              {0.485f, 0.20f, 0.56f, 0.97f}};
    s.bevel = 0.05f;
    s.glassFront = 0.05f;
    s.roofFront = -0.08f;
    s.roofRear = -0.25f;
    s.glassRear = -0.33f;
    s.roofHeight = 0.93f;
    s.roofWidth = 0.86f;
    s.hoodScoop = true;
    s.exhausts = 2;
    s.lampHeight = 0.45f;
    s.rim = {5, kChrome, 0.1f, true};
    if (variant == 1) {  // striped, with a lip and a lamp bar across the tail
        s.body[3].top = 0.52f;
        s.stripes = true;
        s.spoiler = Spoiler::Lip;
        s.tailLightBar = true;
        s.roofHeight = 0.9f;
        s.rim = {8, kBlackTrim, 0.08f, true};
    }
    return s;
}

}  // namespace td::models
