#pragma once
// Procedural low-poly meshes for the MeshRenderer shapes. Every shape is built
// once at unit size (it fills the box -0.5..0.5 on each axis) and scaled per
// instance, so all boxes of a scene share one mesh and one draw call.
// Faces are flat-shaded: each triangle carries its own normal.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"

namespace td {

// Facets round a cylinder or cone: enough for a wheel to read as round up
// close; the far stand-ins' fewer stay within a pixel of the circle while
// the shape is under QualityProfile::coarseBelow of the view.
inline constexpr int kRoundSegments = 14, kCoarseRoundSegments = 8;

// Unit shape for one primitive, all of it paint. CarBody has no single mesh
// (see CarBodyParts) and Custom meshes come from the MeshLibrary; asking for
// either returns the box.
MeshData BuildUnitMesh(MeshShape shape, int roundSegments = kRoundSegments);

// A car body is drawn as primitives: hull, cabin, glass and four wheels.
struct CarPart {
    MeshShape shape;
    Mat4 local;   // unit shape -> car space (already scaled)
    Color color;  // absolute colour; body-coloured parts use the renderer's colour
    bool bodyColored;
    bool isWheel;  // replaced by the vehicle's wheel poses when it has them
    MeshMaterial material = MeshMaterial::Plain;  // body-coloured parts are paint
};

// Parts of a car body whose overall extents are `size` (width, height, length),
// the car's origin at the centre of its box.
std::vector<CarPart> CarBodyParts(Vec3 size);

// Local transform that turns the unit cylinder into a wheel of the given
// radius and width, axle along X.
Mat4 WheelShape(float radius, float width);

}  // namespace td
