/*
 * Stores meshes in the order they are added and gives each an id of its index plus one, leaving 0
 * to mean no mesh. Each library draws its serial from a process-wide counter.
 */
#include "platform/engine/mesh_library.h"

#include <atomic>

#include "platform/engine/engine.h"

namespace td {
namespace {
std::atomic<unsigned> gNextSerial{1};
}  // namespace

MeshLibrary::MeshLibrary() : serial_(gNextSerial++) {}

int MeshLibrary::Add(LibraryMesh mesh) {
    // An empty mesh has no first vertex to start from and keeps the bounds it came with.
    if (!mesh.data.vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = mesh.data.vertices.front().position;
        for (const MeshVertex& v : mesh.data.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
    }
    meshes_.push_back(std::move(mesh));
    return static_cast<int>(meshes_.size());
}

int MeshLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < meshes_.size(); ++i)
        if (meshes_[i].name == name) return static_cast<int>(i + 1);
    return 0;
}

const LibraryMesh* MeshLibrary::Get(int id) const {
    // Checked before the cast, which would turn a negative id into a huge index.
    if (id < 1 || id > static_cast<int>(meshes_.size())) return nullptr;
    return &meshes_[static_cast<size_t>(id - 1)];
}

MeshLibrary* MeshLibrary::current() {
    return Engine::CurrentService<MeshLibrary>();
}

}  // namespace td
