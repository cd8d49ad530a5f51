#pragma once
// What a level's course has painted and stacked along it, as library
// meshes: a white line along both edges, red and white kerbs where the
// course bends, a chequered line across the finish, and walls of tyres
// stacked behind the barriers on the outside of the sharper bends. All of
// it is for the eye only: the barriers stay the course's one edge a car
// meets.

#include <vector>

#include "content/levels/level_data.h"
#include "platform/engine/math.h"
#include "platform/engine/mesh_library.h"

namespace td::course {

// Metres in from the barrier line (the course's half width): the barrier's
// own half thickness, then the kerb, then the painted line.
inline constexpr float kBarrierHalfThickness = 0.3f;
inline constexpr float kKerbWidth = 1.0f;
inline constexpr float kEdgeLineWidth = 0.3f;
inline constexpr float kMarkingHeight = 0.03f;  // over the ground, clear of its depth
// A tyre wall section: a row of stacks along its local z, standing on y = 0.
inline constexpr float kTyreRadius = 0.35f;
inline constexpr int kStacksPerSection = 6;
inline constexpr float kSectionLength = 2.0f * kTyreRadius * kStacksPerSection;
// Centre of a section this far outside the barrier line: behind the barrier.
inline constexpr float kTyreWallOffset = kBarrierHalfThickness + kTyreRadius + 0.05f;

// The lines, kerbs and finish line of `level`, in world space.
MeshData BuildCourseMarkings(const levels::LevelData& level);

// Where the tyre wall sections of `level` stand: (x, z) and the yaw about
// the vertical (radians, 0 along +z).
struct TyreWallPlace {
    Vec2 at;
    float yaw;
};
std::vector<TyreWallPlace> TyreWallPlaces(const levels::LevelData& level);
// Every stack of the section at `place` clear of the course and its barriers.
bool BehindTheBarriers(const levels::LevelData& level, const TyreWallPlace& place);

// One tyre wall section; the coarse one, the far walls' stand-in, has fewer
// sides round each stack. Its id in the library, built the first time.
MeshData BuildTyreWallSection(bool coarse = false);
int TyreWallMesh(MeshLibrary& library);

}  // namespace td::course
