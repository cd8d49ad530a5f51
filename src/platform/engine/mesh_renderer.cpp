/*
 * Registers MeshRenderer's fields for reflection; Object::Instantiate copies only registered
 * fields, so one left out here would keep its default in a copy.
 */
#include "platform/engine/mesh_renderer.h"

#include "platform/engine/reflection.h"

namespace td {

TD_REGISTER_COMPONENT(MeshRenderer) {
    type.Field("shape", &MeshRenderer::shape);
    type.Field("size", &MeshRenderer::size);
    type.Field("color", &MeshRenderer::color);
    type.Field("mesh", &MeshRenderer::mesh);
    type.Field("emissive", &MeshRenderer::emissive);
    type.Field("castShadow", &MeshRenderer::castShadow);
    type.Field("material", &MeshRenderer::material);
    type.Field("mainTextureOffset", &MeshRenderer::mainTextureOffset);
    type.Field("sortingOrder", &MeshRenderer::sortingOrder);
    // Registered under the material's property name, so lookups must use that, not the member's.
    type.Field("_Transparency", &MeshRenderer::transparency);
}

}  // namespace td
