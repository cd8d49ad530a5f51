#pragma once
// MeshRenderer: a coloured low-poly shape drawn at its object's transform.
// Plain data; the renderer builds and batches the meshes.

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"
#include "platform/engine/mesh_library.h"

namespace td {

enum class MeshShape {
    Box,       // size = full extents, centred
    Cylinder,  // axis along local Y; size.x / size.z diameters, size.y height
    Plane,     // flat on local Y = 0; size.x by size.z
    Wedge,     // ramp in its box: floor at the bottom, rising to the top at +Z
    Cone,      // axis along local Y, base at -size.y/2
    CarBody,   // hull, cabin and four wheels fitted into size
    Custom,    // MeshLibrary mesh `mesh` at the object's transform; size is
               // the footprint of its blob shadow
};

class MeshRenderer : public Component {
  public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1.0f};
    Color color{1.0f};  // the paint of a Custom mesh
    int mesh = 0;       // MeshLibrary id, for Custom
    // Glow of brake lights (a Custom mesh's, or a shape of material
    // BrakeLight), 0 off .. 1 full.
    float emissive = 0.0f;
    // How a shape other than Custom takes the light: Plain (matte), Paint,
    // Glass, Light, the ground kinds... A Custom mesh says it for each part.
    MeshMaterial material = MeshMaterial::Plain;
    // A soft blob on the ground under the object where the sun casts no
    // real shadows (low quality, or no depth texture); every shape but a
    // plane casts in the sun's shadow map.
    bool castShadow = false;
    // This renderer's own copy of its material: the offset of its main
    // texture ("_MainTex") in texture widths, for scrolling surfaces, and its
    // place in the order of transparent drawing (higher draws later).
    Vec2 mainTextureOffset{0.0f};
    int sortingOrder = 0;
    // Its material's "_Transparency", 1 opaque to 0 gone: an orbit camera
    // fades what stands in its view with it.
    float transparency = 1.0f;

    // The renderers active and enabled, for the draw pass: hidden scenery
    // costs it nothing.
    static LiveList<MeshRenderer>::Walk All() { return LiveList<MeshRenderer>::All(); }

    void OnEnable() override { live_.Join(this); }
    void OnDisable() override { live_.Leave(); }

  private:
    LiveList<MeshRenderer>::Link live_;
};

}  // namespace td
