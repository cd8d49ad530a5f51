#include "content/car_models/car_shape.h"

namespace td::models {

// Low noses and cabins forward: the fast end of the garage.
CarShape SuperShape(int variant) {
    CarShape s;
    s.body = {{-0.485f, 0.20f, 0.60f, 0.97f},
              {-0.25f, 0.17f, 0.62f, 0.99f},
              {0.15f, 0.17f, 0.50f, 0.99f},
              {0.485f, 0.18f, 0.36f, 0.95f}};
    s.bevel = 0.1f;
    s.glassFront = 0.12f;
    s.roofFront = -0.05f;
    s.roofRear = -0.2f;
    s.glassRear = -0.3f;
    s.roofHeight = 0.86f;
    s.roofWidth = 0.7f;
    s.sideIntakes = true;
    s.spoiler = Spoiler::Wing;
    s.exhausts = 2;
    s.lampHeight = 0.2f;
    s.rim = {5, kBlackTrim, 0.06f, false};
    if (variant == 1) {  // mid-engine: long glass deck over the engine
        s.body[1] = {-0.30f, 0.17f, 0.58f, 0.99f};
        s.glassFront = 0.22f;
        s.roofFront = 0.05f;
        s.roofRear = -0.12f;
        s.glassRear = -0.38f;
        s.spoiler = Spoiler::Lip;
        s.tailLightBar = true;
        s.rim = {10, kChrome, 0.05f, false};
    } else if (variant == 2) {  // hypercar: big wing, kit, four pipes
        s.roofHeight = 0.84f;
        s.spoiler = Spoiler::BigWing;
        s.bodyKit = true;
        s.exhausts = 4;
        s.rim = {7, Plain(Color(0.75f, 0.6f, 0.2f, 1)), 0.08f, true};
    } else if (variant == 3) {  // prototype: narrow canopy, fin, big wing
        s.body[2] = {0.10f, 0.16f, 0.48f, 1.0f};
        s.roofHeight = 0.82f;
        s.roofWidth = 0.6f;
        s.fin = true;
        s.spoiler = Spoiler::BigWing;
        s.bodyKit = true;
        s.exhausts = 1;
        s.rim = {6, kPaint, 0.07f, false};
    }
    return s;
}

}  // namespace td::models
