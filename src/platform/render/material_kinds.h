#pragma once
// Sets of MeshMaterial kinds as bits (1 << kind): what a batch of meshes is
// drawn in, and what each optional part of the lit shader works on, so a
// batch is drawn with a shader that has only the parts its kinds use.

#include "platform/engine/mesh_library.h"

namespace td {

constexpr unsigned KindBit(MeshMaterial m) {
    return 1u << static_cast<unsigned>(m);
}

// A material value as the shaders read it (the nearest whole kind).
inline unsigned KindBit(float material) {
    const int kind = static_cast<int>(material + 0.5f);
    return kind < 0 || kind > 31 ? 0u : 1u << kind;
}

// The ground's detail textures.
inline constexpr unsigned kDetailKinds =
    KindBit(MeshMaterial::Asphalt) | KindBit(MeshMaterial::Concrete) |
    KindBit(MeshMaterial::Sand) | KindBit(MeshMaterial::Marking);
// The clear coat: what has gloss.
inline constexpr unsigned kClearCoatKinds =
    KindBit(MeshMaterial::Paint) | KindBit(MeshMaterial::Glass) | KindBit(MeshMaterial::Trim) |
    KindBit(MeshMaterial::Light) | KindBit(MeshMaterial::BrakeLight) |
    KindBit(MeshMaterial::Marking);

}  // namespace td
