/*
 * Builds airport and desert backdrops out of plain coloured boxes, cylinders, cones and flat
 * planes. Each theme function creates a root object, hangs its pieces under it through Piece, then
 * hides the root and returns it, so the caller decides when it appears. A variant of 1 selects one
 * arrangement and any other value the second. Positions are constants or computed from loop
 * indices, with no random numbers, so a theme comes out the same on every run.
 */
#include "content/scenes/scenery.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"

namespace td {
namespace {

// The position is the shape's centre relative to the parent, so a box 16 high needs y = 8 to stand
// on the ground. The size goes to the renderer and not into the transform's scale, so children
// attached to a piece are not stretched by it.
GameObject& Piece(Scene& scene, GameObject& parent, const std::string& name, MeshShape shape,
                  Vec3 position, Vec3 size, Color color, float yawDegrees = 0.0f) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.transform().localPosition = position;
    go.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    // Flat ground surfaces have no height to throw a shadow with.
    mesh.castShadow = shape != MeshShape::Plane;
    return go;
}

// An aircraft, not the flat MeshShape::Plane. The hull is 3.5 high and centred at 2.5, so its
// belly hangs 0.75 above the given point. Wings and tail are children of the hull and turn with
// its yaw; the tail at z = -13 makes +z the nose.
void Plane(Scene& scene, GameObject& root, const std::string& name, Vec3 at, float yaw) {
    GameObject& plane = Piece(scene, root, name, MeshShape::Box, at + Vec3(0, 2.5f, 0),
                              Vec3(3.5f, 3.5f, 30.0f), Color(0.92f, 0.93f, 0.95f, 1), yaw);
    Piece(scene, plane, "Wings", MeshShape::Box, Vec3(0, -0.3f, 1), Vec3(28, 0.4f, 4),
          Color(0.85f, 0.86f, 0.9f, 1));
    Piece(scene, plane, "Tail", MeshShape::Box, Vec3(0, 3, -13), Vec3(0.4f, 5, 3),
          Color(0.1f, 0.3f, 0.7f, 1));
}

}  // namespace

GameObject& BuildAirportTheme(Scene& scene, const char* name, int variant) {
    GameObject& root = scene.CreateObject(name);
    const float x = -95.0f;
    const Color white(0.95f, 0.95f, 0.95f, 1), concrete(0.55f, 0.56f, 0.58f, 1);
    // A runway along the courses with its centre line dashes and thresholds.
    Piece(scene, root, "Runway", MeshShape::Plane, Vec3(x, 0.02f, 150), Vec3(45, 1, 380),
          Color(0.18f, 0.18f, 0.2f, 1));
    // Dashes 14 long every 30 leave gaps of 16, from z = -15 to 315. They lie at 0.04, just over
    // the runway's 0.02, because surfaces at equal height would flicker.
    for (int i = 0; i < 12; ++i)
        Piece(scene, root, "RunwayDash" + std::to_string(i), MeshShape::Plane,
              Vec3(x, 0.04f, -15.0f + 30.0f * static_cast<float>(i)), Vec3(1, 1, 14), white);
    // Six stripes 7 apart, from 17.5 left of the centre line to 17.5 right of it, within the
    // runway's half width of 22.5.
    for (int i = 0; i < 6; ++i)
        Piece(scene, root, "Threshold" + std::to_string(i), MeshShape::Plane,
              Vec3(x - 17.5f + 7.0f * static_cast<float>(i), 0.04f, -30), Vec3(3, 1, 18), white);
    // The taxiway to the apron, with its yellow guide line.
    Piece(scene, root, "Taxiway", MeshShape::Plane, Vec3(x - 45, 0.02f, 150), Vec3(20, 1, 300),
          Color(0.2f, 0.2f, 0.22f, 1));
    Piece(scene, root, "TaxiLine", MeshShape::Plane, Vec3(x - 45, 0.04f, 150), Vec3(0.5f, 1, 300),
          Color(0.95f, 0.8f, 0.1f, 1));
    const float side = x - 90.0f;
    if (variant == 1) {
        Piece(scene, root, "Terminal", MeshShape::Box, Vec3(side, 8, 120), Vec3(30, 16, 160),
              Color(0.7f, 0.78f, 0.85f, 1));
        GameObject& tower = Piece(scene, root, "Tower", MeshShape::Cylinder, Vec3(side, 20, 230),
                                  Vec3(5, 40, 5), concrete);
        Piece(scene, tower, "Cab", MeshShape::Box, Vec3(0, 21, 0), Vec3(10, 5, 10),
              Color(0.2f, 0.35f, 0.45f, 1));
        // A yaw of 90 turns the nose from +z to +x, towards the runway.
        Plane(scene, root, "ParkedPlane0", Vec3(x - 65, 0, 60), 90);
        Plane(scene, root, "ParkedPlane1", Vec3(x - 65, 0, 150), 90);
    } else {
        for (int i = 0; i < 3; ++i) {
            const float z = 40.0f + 80.0f * static_cast<float>(i);
            Piece(scene, root, "Hangar" + std::to_string(i), MeshShape::Box, Vec3(side, 9, z),
                  Vec3(36, 18, 50), Color(0.62f, 0.64f, 0.6f, 1));
            // The hangar's wall is 18 from its centre; a door 0.4 thick centred at 18.2 has its
            // back on that wall and stands just in front of it.
            Piece(scene, root, "HangarDoor" + std::to_string(i), MeshShape::Box,
                  Vec3(side + 18.2f, 7, z), Vec3(0.4f, 14, 40), Color(0.3f, 0.32f, 0.35f, 1));
        }
        Plane(scene, root, "ParkedPlane0", Vec3(x - 65, 0, 100), 90);
        Piece(scene, root, "FuelTruck", MeshShape::Box, Vec3(x - 60, 1.5f, 200), Vec3(3, 3, 9),
              Color(0.9f, 0.75f, 0.1f, 1));
    }
    root.SetActive(false);
    return root;
}

GameObject& BuildDesertTheme(Scene& scene, const char* name, int variant) {
    GameObject& root = scene.CreateObject(name);
    const Color sand(0.86f, 0.72f, 0.5f, 1), rock(0.6f, 0.38f, 0.25f, 1),
        cactus(0.25f, 0.5f, 0.25f, 1);
    Piece(scene, root, "Sand", MeshShape::Plane, Vec3(-150, 0.01f, 150), Vec3(200, 1, 380), sand);
    // Variant 1 has more dunes and fewer mesas; the other has 5 dunes and 4 mesas.
    const int dunes = variant == 1 ? 8 : 5;
    for (int i = 0; i < dunes; ++i) {
        const float f = static_cast<float>(i);
        // The remainder scatters the dunes without random numbers: for i = 0, 1, 2 it gives 0, 1.7
        // and 0.4, so x is -90, -132.5 and -100, while z advances evenly by 45.
        Piece(scene, root, "Dune" + std::to_string(i), MeshShape::Cone,
              Vec3(-90.0f - 25.0f * std::fmod(f * 1.7f, 3.0f), 3, -20.0f + 45.0f * f),
              Vec3(40, 6, 30), Color(0.9f, 0.76f, 0.52f, 1), 20.0f * f);
    }
    for (int i = 0; i < 10; ++i) {
        const float f = static_cast<float>(i);
        // The same trick for cacti: x stays between -60 and -105. This is a ground point, so each
        // piece adds its own half height.
        const Vec3 at(-60.0f - 9.0f * std::fmod(f * 2.3f, 5.0f), 0, -10.0f + 32.0f * f);
        GameObject& trunk = Piece(scene, root, "Cactus" + std::to_string(i), MeshShape::Cylinder,
                                  at + Vec3(0, 2.5f, 0), Vec3(0.8f, 5, 0.8f), cactus);
        Piece(scene, trunk, "Arm", MeshShape::Box, Vec3(0.9f, 0.5f, 0), Vec3(1.6f, 0.6f, 0.6f),
              cactus);
        // Width grows from 3 to 5.7 and the yaw changes by 37 degrees each time, so the rocks
        // don't look alike.
        Piece(scene, root, "Rock" + std::to_string(i), MeshShape::Box, at + Vec3(-12, 1, 9),
              Vec3(3.0f + f * 0.3f, 2, 2.5f), rock, 37.0f * f);
    }
    const int mesas = variant == 1 ? 2 : 4;
    for (int i = 0; i < mesas; ++i)
        Piece(scene, root, "Mesa" + std::to_string(i), MeshShape::Box,
              Vec3(-220, 20, 40.0f + 90.0f * static_cast<float>(i)), Vec3(60, 40, 70), rock);
    root.SetActive(false);
    return root;
}

}  // namespace td
