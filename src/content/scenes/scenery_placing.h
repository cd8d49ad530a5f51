/*
 * Creates each piece as a child of the root given to Placer, with its position and yaw relative to
 * that root, and returns the object for further changes. Put draws a library mesh, while Flat uses
 * the built-in plane shape.
 */
#pragma once
// Putting scenery pieces under a theme's root: library meshes and flat
// ground markings.

#include <string>

#include "content/scenery_models/scenery_pieces.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"

namespace td::scenery {

class Placer {
  public:
    Placer(Scene& scene, GameObject& root) : scene_(scene), root_(root) {}

    GameObject& Put(Piece piece, const std::string& name, Vec3 at, float yawDegrees,
                    Vec3 scale = Vec3(1.0f), Color paint = Color(1.0f)) {
        GameObject& go = scene_.CreateObject(name, &root_.transform());
        go.transform().localPosition = at;
        go.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
        go.transform().localScale = scale;
        auto& mesh = go.AddComponent<MeshRenderer>();
        // With no current library the object is still created and returned, but its renderer keeps
        // its default shape and mesh.
        if (MeshLibrary* library = MeshLibrary::current()) {
            mesh.shape = MeshShape::Custom;
            mesh.mesh = PieceMesh(*library, piece);
        }
        mesh.size = scale;
        mesh.color = paint;
        return go;
    }

    // A flat marking or surface on the ground, under the courses' tarmac.
    GameObject& Flat(const std::string& name, Vec3 at, Vec2 size, Color color,
                     float yawDegrees = 0.0f) {
        GameObject& go = scene_.CreateObject(name, &root_.transform());
        go.transform().localPosition = at;
        go.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
        auto& mesh = go.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Plane;
        // The marking's second dimension runs along z, since the plane lies on the ground.
        mesh.size = Vec3(size.x, 1.0f, size.y);
        mesh.color = color;
        return go;
    }

  private:
    // Both are held by reference, so the scene and root must outlive the placer.
    Scene& scene_;
    GameObject& root_;
};

}  // namespace td::scenery
