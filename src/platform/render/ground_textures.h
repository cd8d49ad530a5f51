#pragma once
// The ground's procedural detail, made at start-up: one tileable RGBA
// texture whose channels the mesh shader lays over the road in world space.
//   R  asphalt grain (stones and binder)
//   G  concrete slabs: four by four a tile, dark joints, each slab its own tone
//   B  sand: fine grain over wind ripples
//   A  broad blotches: asphalt repair patches, sand drifts, wear
// Values are around 0.5 = the surface's own colour.

#include <cstdint>
#include <vector>

namespace td {

struct GroundDetail {
    int size = 0;
    std::vector<std::uint8_t> rgba;  // size * size texels, rows from v = 0
};

GroundDetail BuildGroundDetail(int size);

// Uploads `detail` as a mipmapped, repeating texture; 0 when GL refuses.
unsigned UploadGroundDetail(const GroundDetail& detail);

}  // namespace td
