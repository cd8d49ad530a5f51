/*
 * Finds the world ray under a screen point by undoing projection and view at both ends of the
 * depth range.
 */
#include "platform/engine/screen_ray.h"

#include "platform/engine/camera.h"
#include "platform/engine/pointer_input.h"

namespace td {

Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint) {
    const Vec2 screen = PointerInput::screenSize();
    const Mat4 toWorld =
        glm::inverse(camera.ProjectionMatrix(screen.x / screen.y) * camera.ViewMatrix());
    // On a screen 200 wide, x = 150 gives 150 / 200 * 2 - 1 = 0.5.
    const Vec2 ndc = screenPoint / screen * 2.0f - 1.0f;
    auto unproject = [&](float depth) {
        const Vec4 p = toWorld * Vec4(ndc, depth, 1.0f);
        return Vec3(p) / p.w;
    };
    const Vec3 nearPoint = unproject(-1.0f);
    const Vec3 farPoint = unproject(1.0f);
    Ray ray;
    ray.origin = nearPoint;
    const Vec3 along = farPoint - nearPoint;
    // Normalizing a zero vector would give NaN, so the default direction stays.
    if (glm::dot(along, along) > 0.0f) ray.direction = glm::normalize(along);
    return ray;
}

}  // namespace td
