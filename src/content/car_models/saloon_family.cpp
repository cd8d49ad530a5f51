#include "content/car_models/car_shape.h"

namespace td::models {

// Four-door bodies: the estate, the street saloon, the long luxury saloon.
CarShape SaloonShape(int variant) {
    CarShape s;
    s.body = {{-0.485f, 0.19f, 0.60f, 0.96f},
              {-0.38f, 0.17f, 0.62f, 0.98f},
              {0.10f, 0.16f, 0.60f, 0.99f},
              {0.34f, 0.17f, 0.55f, 0.98f},
              {0.485f, 0.20f, 0.47f, 0.95f}};
    s.glassFront = 0.2f;
    s.roofFront = 0.05f;
    s.roofRear = -0.44f;
    s.glassRear = -0.47f;
    s.roofHeight = 0.96f;
    s.roofWidth = 0.86f;
    s.roofRails = true;
    s.rim = {5, Plain(Color(0.6f, 0.61f, 0.63f, 1)), 0.05f, false};
    if (variant == 1) {  // street saloon: boot, kit, lip, twin pipes
        s.glassFront = 0.18f;
        s.roofFront = 0.02f;
        s.roofRear = -0.2f;
        s.glassRear = -0.33f;
        s.roofHeight = 0.93f;
        s.roofRails = false;
        s.bodyKit = true;
        s.spoiler = Spoiler::Lip;
        s.exhausts = 2;
        s.rim = {5, kBlackTrim, 0.08f, true};
    } else if (variant == 2) {  // luxury saloon: long hood, lamp bar, fine rims
        s.body[3] = {0.30f, 0.17f, 0.58f, 0.98f};
        s.glassFront = 0.14f;
        s.roofFront = 0.0f;
        s.roofRear = -0.24f;
        s.glassRear = -0.35f;
        s.roofHeight = 0.94f;
        s.roofWidth = 0.82f;
        s.roofRails = false;
        s.tailLightBar = true;
        s.exhausts = 2;
        s.rim = {10, kChrome, 0.03f, false};
    }
    return s;
}

}  // namespace td::models
