#include "platform/engine/mesh_renderer.h"

#include "platform/engine/reflection.h"

namespace td {

MeshRenderer::MeshRenderer() {
    LiveList<MeshRenderer>::Add(this);
}
MeshRenderer::~MeshRenderer() {
    LiveList<MeshRenderer>::Remove(this);
}

TD_REGISTER_COMPONENT(MeshRenderer) {
    type.Field("shape", &MeshRenderer::shape);
    type.Field("size", &MeshRenderer::size);
    type.Field("color", &MeshRenderer::color);
    type.Field("castShadow", &MeshRenderer::castShadow);
}

}  // namespace td
