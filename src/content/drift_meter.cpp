/*
 * Samples the car's slide once per physics step and turns it into text once per frame, with the
 * public numbers passing between the two. Points build while the car reports driftingNow; the
 * first step without it banks the rounded total if it beats the best, then clears the run.
 */
#include "content/drift_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/round_to_even.h"
#include "platform/engine/reflection.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {

void DriftMeter::FixedUpdate() {
    if (!car) return;
    const Vec3 v =
        car->GetComponent<Rigidbody>() ? car->GetComponent<Rigidbody>()->velocity() : Vec3(0.0f);
    const Vec3 f = car->transform().forward();
    angleDegrees = 0.0f;
    if (std::abs(car->speed()) > 10.0f) {
        const float a = std::atan2(f.x, f.z) - std::atan2(v.x, v.z);
        // The two yaws wrap at 180 degrees, so the difference is folded back: 170 against -170
        // gives 340, which becomes -20 and reads as 20.
        angleDegrees = std::abs(std::remainder(a, 2.0f * kPi)) * kRad2Deg;
    }
    if (car->driftingNow) {
        points += multiplier_;
        steps_ += 1.0f;
        // Ties round to even: 90 steps give combo 2, a multiplier of 1, and 150 still give 2. Step
        // 151 gives 3, so the step after it is the first to earn 1.5.
        const float combo = static_cast<float>(RoundHalfEven(steps_ / 60.0f));
        if (combo >= 2.0f) multiplier_ = combo * 0.5f;
    } else if (points > 0.0f) {
        best = std::max(best, static_cast<float>(RoundHalfEven(points)));
        points = steps_ = 0.0f;
        multiplier_ = 1.0f;
    }
}

void DriftMeter::Update() {
    char buf[16];
    if (angleText) {
        std::snprintf(buf, sizeof buf, "%.0f\xC2\xB0", static_cast<double>(angleDegrees));
        angleText->text = buf;
    }
    if (pointsText) {
        if (points > 0.0f)
            std::snprintf(buf, sizeof buf, "DRIFT %.0f", static_cast<double>(points));
        else
            buf[0] = '\0';
        pointsText->text = buf;
    }
    if (bestText) {
        std::snprintf(buf, sizeof buf, "BEST %.0f", static_cast<double>(best));
        bestText->text = buf;
    }
}

TD_REGISTER_COMPONENT(DriftMeter) {
    type.Field("angleDegrees", &DriftMeter::angleDegrees);
    type.Field("points", &DriftMeter::points);
    type.Field("best", &DriftMeter::best);
}

}  // namespace td
