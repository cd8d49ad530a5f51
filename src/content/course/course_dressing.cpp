/*
 * Hangs a course's visible extras on child objects: painted markings and tyre walls under the
 * root, gates under a parent of the caller's choice. Markings and walls are meshes kept in the
 * MeshLibrary and drawn by id, while gates are put together from plain boxes.
 */
#include "content/course/course_dressing.h"

#include <cmath>
#include <string>

#include "content/course/course_edges.h"
#include "content/course/course_markings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"

namespace td::course {
namespace {

constexpr float kGateHeight = 5.6f;
constexpr float kPostSize = 0.45f;
constexpr float kBannerHeight = 1.1f;

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name, Vec3 at,
                  float yaw = 0.0f) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.transform().localPosition = at;
    go.transform().localRotation = glm::angleAxis(yaw, Vec3(0, 1, 0));
    return go;
}

MeshRenderer& Shape(GameObject& go, MeshShape shape, Vec3 size, Color color,
                    MeshMaterial material = MeshMaterial::Plain) {
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    mesh.material = material;
    return mesh;
}

void Custom(GameObject& go, int mesh) {
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.shape = MeshShape::Custom;
    renderer.mesh = mesh;
    renderer.size = Vec3(0.0f);  // no blob: the sun's map shadows it, or nothing does
}

}  // namespace

// Both group objects are made before the library is checked, so they exist, though empty, when
// there is none.
void DressCourse(Scene& scene, GameObject& root, const levels::LevelData& level) {
    MeshLibrary* library = MeshLibrary::current();
    GameObject& markings = Child(scene, root, "CourseMarkings", Vec3(0.0f));
    GameObject& walls = Child(scene, root, "TyreWalls", Vec3(0.0f));
    if (!library) return;
    const std::string name = "course:markings:" + level.file + ":" + std::to_string(level.level);
    // An id of 0 means not found. File and level number make the key, so dressing the same level
    // again reuses its mesh.
    int id = library->Find(name);
    if (!id) {
        LibraryMesh mesh;
        mesh.name = name;
        mesh.data = BuildCourseMarkings(level);
        id = library->Add(std::move(mesh));
    }
    Custom(markings, id);
    const int wall = TyreWallMesh(*library);
    int n = 0;
    // The y of a place is the course's z. Sections differ only in position and yaw and share one
    // mesh id.
    for (const TyreWallPlace& place : TyreWallPlaces(level))
        Custom(Child(scene, walls, "TyreWall" + std::to_string(n++),
                     Vec3(place.at.x, 0.0f, place.at.y), place.yaw),
               wall);
}

// `at` only picks the heading, while `local` sets the position. The yaw is local too, so the gate
// stands square to the course only under an unturned parent.
GameObject& Gate(Scene& scene, GameObject& parent, const char* name, const levels::LevelData& level,
                 levels::GroundPoint at, Vec3 local, Color banner, bool glows) {
    const Vec2 along = HeadingNear(level.centreLine, at);
    // The gate's local x runs across the course.
    const float yaw = std::atan2(along.x, along.y);
    GameObject& gate = Child(scene, parent, name, local, yaw);
    // Posts just outside the barriers, where no car reaches.
    const float postX = 0.5f * level.width + kBarrierHalfThickness + 0.5f * kPostSize + 0.05f;
    for (float side : {-1.0f, 1.0f})
        Shape(Child(scene, gate, side < 0 ? "PostLeft" : "PostRight",
                    Vec3(side * postX, 0.5f * kGateHeight, 0.0f)),
              MeshShape::Box, Vec3(kPostSize, kGateHeight, kPostSize), Color(0.9f, 0.9f, 0.9f, 1));
    // Centred at 5.6 - 0.55 = 5.05, the banner spans heights 4.5 to 5.6, level with the post tops,
    // and reaches the outer faces of both posts.
    Shape(Child(scene, gate, "Banner", Vec3(0.0f, kGateHeight - 0.5f * kBannerHeight, 0.0f)),
          MeshShape::Box, Vec3(2.0f * postX + kPostSize, kBannerHeight, 0.3f), banner,
          glows ? MeshMaterial::Light : MeshMaterial::Plain);
    return gate;
}

}  // namespace td::course
