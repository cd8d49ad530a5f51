/*
 * Fills a CarShape with the plain open car first, then lets variant 1 overwrite the fields that
 * differ, so any other number gives the plain car.
 */
#include "content/car_models/car_shape.h"

namespace td::models {

// Open two-seaters: a raked windscreen, seats and hoops, no roof.
CarShape OpenShape(int variant) {
    CarShape s;
    s.body = {{-0.485f, 0.20f, 0.50f, 0.94f},
              {-0.30f, 0.18f, 0.55f, 0.98f},
              {0.10f, 0.17f, 0.53f, 0.98f},
              {0.35f, 0.18f, 0.46f, 0.96f},
              {0.485f, 0.20f, 0.40f, 0.92f}};
    s.openTop = true;
    s.glassFront = 0.05f;
    s.glassRear = -0.30f;
    s.roofFront = 0.0f;
    s.roofRear = -0.25f;
    s.roofHeight = 0.76f;
    s.bevel = 0.1f;
    s.rim = {8, kChrome, 0.05f, false};
    if (variant == 1) {  // long-nosed: cockpit far back, vents and stripes
        // The two replaced sections keep z rising through the list: -0.485, -0.30, 0.0, 0.30,
        // 0.485.
        s.body[2] = {0.0f, 0.17f, 0.52f, 0.99f};
        s.body[3] = {0.30f, 0.17f, 0.47f, 0.98f};
        s.glassFront = -0.06f;
        s.glassRear = -0.36f;
        s.roofHeight = 0.72f;
        s.sideIntakes = true;
        s.stripes = true;
        s.exhausts = 2;
        s.rim = {5, Plain(Color(0.8f, 0.65f, 0.2f, 1)), 0.08f, false};
    }
    return s;
}

}  // namespace td::models
