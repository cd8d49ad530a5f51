#pragma once
// CarShape: what a garage car looks like, as numbers: the side profile of
// its body, its greenhouse, and the parts it carries. Lengths are shares of
// the car's body box (z from -0.5 at the tail to 0.5 at the nose, heights
// from 0 on the ground to 1 at the top, widths of the full width), so one
// shape fits any body size. The families (hatch, coupe, open, saloon,
// muscle, utility, super) each make the shapes of their cars.

#include <vector>

#include "content/car_models/wheel_model.h"

namespace td::models {

// One cross section of the body, tail to nose.
struct BodyStation {
    float z;
    float bottom;
    float top;
    float width;
};

enum class Spoiler { None, Lip, Wing, BigWing };

struct CarShape {
    std::vector<BodyStation> body;
    float bevel = 0.08f;  // chamfer of the body's top edges, share of height

    // The greenhouse between its four z stations, its roof at roofHeight;
    // the roof is roofWidth of the width at the glass's foot (tumblehome).
    float glassFront = 0.2f, roofFront = 0.05f, roofRear = -0.2f, glassRear = -0.3f;
    float roofHeight = 0.97f;
    float roofWidth = 0.8f;
    bool openTop = false;  // a roadster: windscreen, seats and hoops, no roof
    bool loadBed = false;  // a pickup: the body behind the cab is an open bed

    Spoiler spoiler = Spoiler::None;
    bool bodyKit = false;  // skirts, splitter, diffuser
    bool hoodScoop = false;
    bool lightBar = false;  // rally lamps on the roof
    bool bullBar = false;
    bool roofRails = false;
    bool fin = false;  // a racer's fin along the back
    bool sideIntakes = false;
    bool stripes = false;
    Color stripeColor{0.95f, 0.95f, 0.95f, 1.0f};
    bool tailLightBar = false;  // one lamp across the tail
    int exhausts = 1;           // 1, 2 or 4 pipes
    float lampHeight = 0.3f;    // headlamps' height below the nose's top, share of the nose
    RimStyle rim;
};

CarShape HatchShape(int variant);    // 0 hatch, 1 hot hatch, 2 rally
CarShape CoupeShape(int variant);    // 0 coupe, 1 drift coupe, 2 GT fastback
CarShape OpenShape(int variant);     // 0 roadster, 1 long-nosed roadster
CarShape SaloonShape(int variant);   // 0 estate, 1 street saloon, 2 luxury saloon
CarShape MuscleShape(int variant);   // 0 muscle, 1 striped muscle
CarShape UtilityShape(int variant);  // 0 pickup, 1 desert truck, 2 SUV
CarShape SuperShape(int variant);    // 0 wedge, 1 mid-engine, 2 hypercar, 3 prototype

}  // namespace td::models
