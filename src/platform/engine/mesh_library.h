#pragma once
// MeshLibrary: meshes the game builds itself (car bodies, wheels, scenery
// pieces) as plain data, named by an id. A MeshRenderer of shape Custom draws
// the mesh its `mesh` id names; the renderer uploads each mesh once and draws
// every renderer of one mesh in a single instanced call. A mesh never changes
// once added, so its id stays good for the engine's life; a mesh added under
// a name already there is not built twice (Find first).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace td {

// What a part of a mesh is made of, and so how it takes the light. Paint
// takes the renderer's colour and shines with a clear coat (a sharp
// highlight, the sky mirrored at grazing angles); the others keep their
// vertex colour. Light glows always, BrakeLight as much as the renderer's
// `emissive` says. The ground kinds (a MeshRenderer's `material` on a plain
// shape) lay the renderer's procedural textures in world space, tinted by the
// colour, so pieces of road join up.
enum class MeshMaterial : std::uint8_t {
    Paint = 0,
    Plain = 1,  // matte
    Glass = 2,
    Trim = 3,  // chrome and black plastic
    Rubber = 4,
    Light = 5,
    BrakeLight = 6,
    Asphalt = 7,   // grain and darker repair patches
    Concrete = 8,  // slabs with joints
    Sand = 9,      // fine grain and wind ripples
    Marking = 10,  // painted lines and kerbs: a little gloss over the road's grain
};

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color{1.0f};
    float material = 0.0f;  // a MeshMaterial, as the shaders read it
};

// Triangles counter-clockwise about their outward normals.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Where a car body's wheel sits (body space) and how big it is.
struct WheelMount {
    Vec3 centre{0.0f};
    float radius = 0.3f;
    float width = 0.22f;
};

struct LibraryMesh {
    std::string name;
    MeshData data;
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};
    // A car body's wheels: `wheelMesh` (a wheel of diameter 1 and width 1,
    // axle along X) drawn at each mount, or at the vehicle's own wheels once
    // it simulates, so they turn and steer.
    int wheelMesh = 0;
    std::vector<WheelMount> wheels;
    // A stand-in with fewer facets (0: none), drawn where this mesh is far
    // enough that its roundest part, `coarseDetail` across in the mesh's own
    // units, is small on screen (QualityProfile::coarseBelow). It fills the
    // same space in the same materials.
    int coarseMesh = 0;
    float coarseDetail = 0.0f;
};

class MeshLibrary {
  public:
    MeshLibrary();

    // The new mesh's id (1 and up).
    int Add(LibraryMesh mesh);
    // Id of the mesh of that name, 0 when there is none.
    int Find(std::string_view name) const;
    // Null for 0 or an id this library never gave.
    const LibraryMesh* Get(int id) const;
    int size() const { return static_cast<int>(meshes_.size()); }
    // Tells this library from the one of an earlier engine at the same
    // address, so a renderer knows its uploads are stale.
    unsigned serial() const { return serial_; }

    // The library of the running engine; null when no engine runs.
    static MeshLibrary* current();

  private:
    std::deque<LibraryMesh> meshes_;  // grows without moving a mesh
    unsigned serial_;
};

}  // namespace td
