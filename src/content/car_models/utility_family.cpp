#include "content/car_models/car_shape.h"

namespace td::models {

// Tall bodies: the pickup, the desert truck and the SUV.
CarShape UtilityShape(int variant) {
    CarShape s;
    s.body = {
        {-0.47f, 0.22f, 0.62f, 0.97f}, {0.20f, 0.22f, 0.64f, 0.98f}, {0.47f, 0.24f, 0.58f, 0.96f}};
    s.bevel = 0.05f;
    s.loadBed = true;
    s.glassFront = 0.22f;
    s.roofFront = 0.12f;
    s.roofRear = -0.08f;
    s.glassRear = -0.10f;
    s.roofHeight = 0.99f;
    s.roofWidth = 0.9f;
    s.bullBar = true;
    s.lampHeight = 0.35f;
    s.rim = {6, kBlackTrim, 0.05f, false};
    if (variant == 1) {  // desert truck: roof lamps, kit, no bull bar
        s.bullBar = false;
        s.body[0].z = -0.485f;
        s.body[2].z = 0.485f;
        s.lightBar = true;
        s.bodyKit = true;
        s.roofHeight = 0.95f;
        s.exhausts = 2;
        s.rim = {8, Plain(Color(0.85f, 0.55f, 0.15f, 1)), 0.06f, true};
    } else if (variant == 2) {  // SUV: the roof runs to the tail
        s.loadBed = false;
        s.roofFront = 0.08f;
        s.roofRear = -0.42f;
        s.glassRear = -0.46f;
        s.roofRails = true;
        s.roofHeight = 0.96f;
        s.tailLightBar = true;
        s.rim = {7, kChrome, 0.05f, false};
    }
    return s;
}

}  // namespace td::models
