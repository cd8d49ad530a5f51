#include "platform/engine/mesh_renderer.h"

#include <algorithm>

#include "platform/engine/reflection.h"

namespace td {

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

MeshRenderer::MeshRenderer() {
    Registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

TD_REGISTER_COMPONENT(MeshRenderer) {
    type.Field("shape", &MeshRenderer::shape);
    type.Field("size", &MeshRenderer::size);
    type.Field("color", &MeshRenderer::color);
    type.Field("castShadow", &MeshRenderer::castShadow);
}

}  // namespace td
