#pragma once
// HandlingRig: one car on an empty, endless tarmac plane, headless, in the
// game's own stack (engine, physics world, car controller, the car's body and
// chassis box as the garage builds them). It is driven only through the
// car's inputs, one 0.02 s physics step at a time, and read back as a test
// driver would: speed, drift angle, where the car is and where it points.

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/car_inputs.h"

namespace td {

class KVD_CarControllerV3;
class Rigidbody;

class HandlingRig {
  public:
    static constexpr float kStep = Time::kFixedDeltaTime;

    // The car stands at `position` on the ground, its nose towards +z turned
    // by yawDegrees (positive turns it to the right).
    explicit HandlingRig(const CarDescription& car, Vec3 position = Vec3(0.0f),
                         float yawDegrees = 0.0f);
    ~HandlingRig();

    // A static wall box, centre on the ground line, long side along its yaw.
    void AddWall(Vec3 centre, Vec3 size, float yawDegrees);
    void Step(const CarInputs& in);
    void Run(const CarInputs& in, float seconds);

    float time() const { return time_; }
    Vec3 position() const;
    Vec3 velocity() const;     // world, m/s
    Vec3 forward() const;      // the car's nose on the ground plane, unit
    float planarKmh() const;   // speed over the ground, any direction
    float forwardKmh() const;  // signed along the heading
    // Angle of the velocity to the heading, radians: + when the nose points
    // right of the direction of travel (the car turns or slides right).
    float slipAngle() const;
    float rearSlip() const;  // rear wheels' sideways slip, radians, mean of both
    float damage() const;
    KVD_CarControllerV3& car() { return *car_; }

  private:
    Engine engine_;
    KVD_CarControllerV3* car_ = nullptr;
    Rigidbody* body_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace td
