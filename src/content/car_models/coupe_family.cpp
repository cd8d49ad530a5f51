#include "content/car_models/car_shape.h"

namespace td::models {

// Long hood, low roof set back, a short boot.
CarShape CoupeShape(int variant) {
    CarShape s;
    s.body = {{-0.485f, 0.20f, 0.56f, 0.95f},
              {-0.35f, 0.18f, 0.60f, 0.98f},
              {0.0f, 0.17f, 0.58f, 0.99f},
              {0.30f, 0.17f, 0.52f, 0.98f},
              {0.485f, 0.20f, 0.42f, 0.94f}};
    s.glassFront = 0.12f;
    s.roofFront = -0.05f;
    s.roofRear = -0.22f;
    s.glassRear = -0.36f;
    s.roofHeight = 0.9f;
    s.roofWidth = 0.78f;
    s.rim = {5, kChrome, 0.06f, false};
    if (variant == 1) {  // drift coupe: kit, big wing, deep-lip wheels
        s.bodyKit = true;
        s.spoiler = Spoiler::BigWing;
        s.exhausts = 2;
        s.roofHeight = 0.87f;
        s.rim = {6, kBlackTrim, 0.1f, true};
    } else if (variant == 2) {  // GT fastback: roof sweeping to the tail
        s.body[0] = {-0.485f, 0.20f, 0.52f, 0.95f};
        s.roofFront = -0.02f;
        s.roofRear = -0.12f;
        s.glassRear = -0.43f;
        s.roofHeight = 0.88f;
        s.spoiler = Spoiler::Lip;
        s.exhausts = 4;
        s.tailLightBar = true;
        s.rim = {10, kChrome, 0.04f, false};
    }
    return s;
}

}  // namespace td::models
