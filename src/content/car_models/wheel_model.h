#pragma once
// A car's wheel: tyre with rounded shoulders and a rim of its own style, at
// diameter 1 and width 1 with the axle along X (the renderer scales it to
// the car's wheel). Both faces carry the rim, so one mesh serves either side.

#include "content/car_models/model_builder.h"

namespace td::models {

struct RimStyle {
    int spokes = 5;
    Finish finish = kChrome;
    float dish = 0.06f;    // how deep the spokes sit inside the tyre's face
    bool deepLip = false;  // a polished outer lip (drift and muscle wheels)
};

MeshData BuildWheel(const RimStyle& rim);

}  // namespace td::models
