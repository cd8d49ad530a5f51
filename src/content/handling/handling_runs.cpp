#include "content/handling/handling_runs.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/handling/handling_rig.h"
#include "game/kvd_car_controller.h"

namespace td::handling {
namespace {

constexpr float kDt = HandlingRig::kStep;
constexpr float kRadiusTolerance = 5.0f;  // metres off the circle a held drift may run
constexpr float kDriftEntryKmh = 45.0f;
constexpr float kSettleSeconds = 4.0f;  // from the kick to the start of the hold

float Deg(float rad) {
    return rad * kRad2Deg;
}

// Holds a speed with throttle and brake, like a cruise control.
struct SpeedLoop {
    float integral = 0.0f;
    void Drive(float targetKmh, float kmh, CarInputs& in) {
        const float error = (targetKmh - kmh) / 3.6f;
        integral = std::clamp(integral + 0.05f * error * kDt, 0.0f, 0.6f);
        in.throttle = std::clamp(0.4f * error + integral, 0.0f, 1.0f);
        in.brake = error < -2.0f ? std::clamp(-0.2f * error, 0.0f, 1.0f) : 0.0f;
    }
};

// The drift circle: right-hand, centred on the origin; the car starts on
// its left edge heading +z, along it.
struct CirclePath {
    static constexpr Vec3 kStart{-kCircleRadius, 0.0f, 0.0f};

    float radius = 0.0f;       // distance of the car from the centre
    float travelAngle = 0.0f;  // of the velocity to the tangent, + inwards
    void Read(const HandlingRig& rig) {
        Vec3 p = rig.position();
        p.y = 0.0f;
        radius = std::max(glm::length(p), 0.1f);
        const Vec3 inward = -p / radius;
        const Vec3 tangent = glm::cross(Vec3(0, 1, 0), p) / radius;
        Vec3 v = rig.velocity();
        v.y = 0.0f;
        travelAngle = std::atan2(glm::dot(v, inward), glm::dot(v, tangent));
    }
    // The inward travel angle that brings the car back onto the circle.
    float WantedTravelAngle() const {
        return std::clamp(0.12f * (radius - kCircleRadius), -0.35f, 0.35f);
    }
};

// Steers the car's path onto the circle (PI on the travel angle).
struct PathLoop {
    float integral = 0.0f;
    float Steer(const CirclePath& c, float gain) {
        const float error = c.WantedTravelAngle() - c.travelAngle;
        integral = std::clamp(integral + 1.5f * gain * error * kDt, -1.0f, 1.0f);
        return std::clamp(3.0f * gain * error + integral, -1.0f, 1.0f);
    }
};

// Throttle aimed at a drift angle (PI with damping on the angle's rate).
struct AngleLoop {
    float integral = 0.5f;
    float last = 0.0f;
    float Throttle(float target, float angle) {
        const float error = target - angle;
        const float rate = (angle - last) / kDt;
        last = angle;
        integral = std::clamp(integral + 1.2f * error * kDt, 0.0f, 1.0f);
        return std::clamp(integral + 2.5f * error - 0.25f * rate, 0.0f, 1.0f);
    }
};

// Drives the car onto the circle in grip at the entry speed, then kicks the
// tail out with the handbrake and holds `target` degrees for `seconds`
// (after the settling time). `watch` sees every step of the hold.
struct CircleDriver {
    HandlingRig rig;
    CirclePath circle;
    SpeedLoop speed;
    PathLoop path;
    AngleLoop angle;
    float lastSteer = 0.0f;
    float lastThrottle = 0.0f;

    explicit CircleDriver(const CarDescription& car) : rig(car, CirclePath::kStart, 0.0f) {}

    void GripTo(float kmh) {
        for (float t = 0.0f; t < 20.0f; t += kDt) {
            circle.Read(rig);
            CarInputs in;
            speed.Drive(kmh, rig.planarKmh(), in);
            in.steer = path.Steer(circle, 1.0f);
            rig.Step(in);
            if (rig.planarKmh() > kmh - 1.0f && t > 4.0f) break;
        }
    }
    // Handbrake and full lock until the tail is out (0.3 to 0.8 s).
    void Kick() {
        CarInputs in;
        in.handbrake = true;
        in.steer = 1.0f;
        for (float t = 0.0f; t < 0.8f; t += kDt) {
            rig.Step(in);
            if (t >= 0.3f && std::abs(rig.rearSlip()) > 0.35f) break;
        }
        angle.last = rig.slipAngle();
        path.integral = 0.0f;
    }
    void HoldStep(float targetRad) {
        circle.Read(rig);
        CarInputs in;
        in.throttle = angle.Throttle(targetRad, rig.slipAngle());
        in.steer = std::clamp(path.Steer(circle, 0.25f), -0.4f, 0.4f);
        lastSteer = in.steer;
        lastThrottle = in.throttle;
        rig.Step(in);
    }
    void EnterDrift(float degrees) {
        GripTo(kDriftEntryKmh);
        Kick();
        for (float t = 0.0f; t < kSettleSeconds; t += kDt) HoldStep(degrees * kDeg2Rad);
    }
    // Steps with fixed inputs until `done`; seconds taken, -1 past `limit`.
    template <class Done>
    float Until(const CarInputs& in, float limit, Done done) {
        for (float t = 0.0f; t < limit; t += kDt) {
            rig.Step(in);
            if (done()) return t + kDt;
        }
        return -1.0f;
    }
};

}  // namespace

float ZeroTo100(const CarDescription& car) {
    HandlingRig rig(car);
    CarInputs in;
    in.throttle = 1.0f;
    for (float t = 0.0f; t < 40.0f; t += kDt) {
        rig.Step(in);
        if (rig.forwardKmh() >= 100.0f) return t + kDt;
    }
    return -1.0f;
}

float TopSpeed(const CarDescription& car) {
    HandlingRig rig(car);
    CarInputs in;
    in.throttle = 1.0f;
    float best = 0.0f, bestThreeSecondsAgo = 0.0f;
    for (int i = 1; i <= 90 * 50; ++i) {
        rig.Step(in);
        best = std::max(best, rig.forwardKmh());
        if (i % 150 == 0) {
            if (best - bestThreeSecondsAgo < 0.2f) break;
            bestThreeSecondsAgo = best;
        }
    }
    return best;
}

float SkidpadG(const CarDescription& car) {
    CircleDriver d(car);
    d.GripTo(30.0f);
    float best = 0.0f;
    float calm = 0.0f;  // seconds in a row on the circle without sliding
    float target = 30.0f;
    for (float t = 0.0f; t < 40.0f; t += kDt) {
        d.circle.Read(d.rig);
        CarInputs in;
        d.speed.Drive(target, d.rig.planarKmh(), in);
        in.steer = d.path.Steer(d.circle, 1.0f);
        d.rig.Step(in);
        target += 1.5f * kDt;  // km/h per second
        const bool onCircle = std::abs(d.circle.radius - kCircleRadius) < 2.0f;
        const bool gripping = std::abs(d.rig.slipAngle()) < 6.0f * kDeg2Rad;
        calm = onCircle && gripping ? calm + kDt : 0.0f;
        if (calm < 1.0f) {
            if (t > 10.0f && !onCircle) break;  // run wide: past the limit
            continue;
        }
        const float v = d.rig.planarKmh() / 3.6f;
        best = std::max(best, v * v / d.circle.radius / 9.81f);
    }
    return best;
}

CircleDrift HoldDrift(const CarDescription& car, float degrees) {
    CircleDriver d(car);
    d.EnterDrift(degrees);
    CircleDrift out;
    out.held = true;
    int n = 0;
    for (float t = 0.0f; t < kHoldSeconds; t += kDt) {
        d.HoldStep(degrees * kDeg2Rad);
        const float a = Deg(d.rig.slipAngle());
        out.meanDegrees += a;
        out.worstDegrees = std::max(out.worstDegrees, std::abs(a - degrees));
        out.meanKmh += d.rig.planarKmh();
        out.meanRadius += d.circle.radius;
        ++n;
        if (std::abs(a - degrees) > kHoldTolerance ||
            std::abs(d.circle.radius - kCircleRadius) > kRadiusTolerance)
            out.held = false;
    }
    out.meanDegrees /= static_cast<float>(n);
    out.meanKmh /= static_cast<float>(n);
    out.meanRadius /= static_cast<float>(n);
    return out;
}

AngleRange DriftAngleRange(const CarDescription& car) {
    AngleRange r;
    for (float deg = 10.0f; deg <= 70.0f; deg += 5.0f) {
        if (!HoldDrift(car, deg).held) continue;
        if (r.smallest == 0.0f) r.smallest = deg;
        r.largest = deg;
    }
    return r;
}

float ExitByCounterSteer(const CarDescription& car) {
    CircleDriver d(car);
    d.EnterDrift(30.0f);
    CarInputs in;
    in.steer = -1.0f;
    in.throttle = 0.3f * d.lastThrottle;
    return d.Until(in, 4.0f, [&] { return std::abs(d.rig.rearSlip()) < kGripSlip; });
}

float ExitByLiftOff(const CarDescription& car) {
    CircleDriver d(car);
    d.EnterDrift(30.0f);
    CarInputs in;
    in.steer = d.lastSteer;
    return d.Until(in, 4.0f, [&] { return std::abs(d.rig.rearSlip()) < kGripSlip; });
}

float SpinSeconds(const CarDescription& car) {
    CircleDriver d(car);
    d.EnterDrift(30.0f);
    CarInputs in;
    in.steer = 1.0f;
    in.throttle = 1.0f;
    return d.Until(in, 4.0f, [&] { return std::abs(d.rig.slipAngle()) > 0.5f * kPi; });
}

float TransitionSeconds(const CarDescription& car) {
    CircleDriver d(car);
    d.EnterDrift(30.0f);
    CarInputs flick;
    flick.steer = -1.0f;
    d.Until(flick, 0.35f, [] { return false; });
    CarInputs gas;
    gas.steer = -1.0f;
    gas.throttle = 1.0f;
    const float after = d.Until(gas, 4.0f - 0.35f, [&] {
        return d.rig.slipAngle() < -15.0f * kDeg2Rad && std::abs(d.rig.rearSlip()) > kGripSlip;
    });
    return after < 0.0f ? -1.0f : after + 0.35f;
}

float HandbrakeSlipAt30(const CarDescription& car) {
    HandlingRig rig(car);
    CarInputs gas;
    gas.throttle = 1.0f;
    for (float t = 0.0f; t < 10.0f && rig.forwardKmh() < 30.0f; t += kDt) rig.Step(gas);
    CarInputs pull;
    pull.handbrake = true;
    pull.steer = 1.0f;
    float widest = 0.0f;
    for (float t = 0.0f; t < 1.2f; t += kDt) {
        rig.Step(pull);
        widest = std::max(widest, std::abs(Deg(rig.rearSlip())));
    }
    return widest;
}

CornerEntry BrakeIntoCorner(const CarDescription& car) {
    CornerEntry out;
    for (float brake : {0.0f, 0.6f}) {
        HandlingRig rig(car);
        SpeedLoop speed;
        for (float t = 0.0f; t < 30.0f && rig.forwardKmh() < 80.0f; t += kDt) {
            CarInputs in;
            in.throttle = 1.0f;
            rig.Step(in);
        }
        CarInputs in;
        in.steer = 0.5f;
        in.brake = brake;
        float widest = 0.0f;
        for (float t = 0.0f; t < 1.0f; t += kDt) {
            rig.Step(in);
            widest = std::max(widest, std::abs(Deg(rig.rearSlip())));
        }
        (brake > 0.0f ? out.brakingDegrees : out.coastingDegrees) = widest;
    }
    return out;
}

namespace {

// Drives straight on at `kmh` until the first hit near the wall; `after`
// then runs every step for a second with the seconds since the hit.
template <class Near, class After>
bool DriveInto(HandlingRig& rig, float kmh, float limit, Near near, After after) {
    bool hit = false;
    // The listener stays on the car after this returns: once disarmed it no
    // longer touches this frame's locals.
    auto armed = std::make_shared<bool>(true);
    rig.car().AddImpactListener([&, armed](const CarImpact&) {
        if (*armed) hit = hit || near();
    });
    SpeedLoop speed;
    for (float t = 0.0f; t < limit && !hit; t += kDt) {
        CarInputs in;
        speed.Drive(kmh, rig.planarKmh(), in);
        rig.Step(in);
    }
    *armed = false;
    if (!hit) return false;
    for (float t = 0.0f; t < 1.0f; t += kDt) after(t);
    return true;
}

}  // namespace

WallGlance GlanceWall(const CarDescription& car) {
    HandlingRig rig(car, Vec3(0.0f), 20.0f);
    // A wall along +z, 60 m to the car's right: it is met after about 175 m.
    rig.AddWall(Vec3(60.5f + 0.5f * car.bodySize.x, 0.0f, 200.0f), Vec3(1.0f, 1.2f, 600.0f), 0.0f);
    WallGlance out;
    float before = 0.0f;
    SpeedLoop speed;
    speed.integral = 0.6f;
    DriveInto(
        rig, 80.0f, 40.0f, [&] { return rig.position().x > 55.0f; },
        [&](float t) {
            if (before == 0.0f) {
                before = rig.planarKmh();
                out.kept = 1.0f;
            }
            CarInputs in;
            speed.Drive(80.0f, rig.planarKmh(), in);  // the gas held
            rig.Step(in);
            if (t < 0.5f) out.kept = std::min(out.kept, rig.planarKmh() / before);
            out.alongKmh = rig.velocity().z * 3.6f;
        });
    return out;
}

float WallScrapeKmh(const CarDescription& car) {
    HandlingRig rig(car, Vec3(0.0f), 45.0f);
    rig.AddWall(Vec3(20.0f + 0.5f * car.bodySize.x, 0.0f, 0.0f), Vec3(1.0f, 1.2f, 400.0f), 0.0f);
    DriveInto(
        rig, 30.0f, 20.0f, [&] { return rig.position().x > 15.0f; }, [](float) {});
    CarInputs gas;
    gas.throttle = 1.0f;
    rig.Run(gas, 2.0f);
    return rig.planarKmh();
}

HeadOn HitHeadOn(const CarDescription& car) {
    HandlingRig rig(car);
    rig.AddWall(Vec3(0.0f, 0.0f, 400.0f), Vec3(30.0f, 1.2f, 1.0f), 0.0f);
    HeadOn out;
    DriveInto(
        rig, 100.0f, 40.0f, [&] { return rig.position().z > 390.0f; },
        [&](float) {
            rig.Step(CarInputs{});
            out.bounceKmh = std::max(out.bounceKmh, -rig.forwardKmh());
        });
    out.damage = rig.damage();
    return out;
}

}  // namespace td::handling
