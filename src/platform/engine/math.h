#pragma once
// Vector and matrix types of the whole game: GLM under our own names, so a
// reader sees one vocabulary from the engine up to the game code.

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace td {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each 0..1.
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last),
// the order a driving game's level data is written in.
inline Quat QuatFromEuler(Vec3 degrees) {
    return Quat(glm::radians(degrees));
}
inline Vec3 EulerFromQuat(Quat q) {
    return glm::degrees(glm::eulerAngles(q));
}

// From a towards b by t, with t held to 0..1 (so a large step lands on b
// instead of overshooting it).
inline float Lerp(float a, float b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

}  // namespace td
