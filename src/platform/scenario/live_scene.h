#pragma once
// What address resolution needs of the running game: the live components of a
// type in scene order, objects by hierarchy path, and the active scene. The
// runner implements it over the engine; tests may implement it over a small
// hand-built set of objects.

#include <string>
#include <string_view>
#include <vector>

namespace td {
class Component;
class GameObject;
struct TypeInfo;
}  // namespace td

namespace td::scenario {

class LiveScene {
  public:
    virtual ~LiveScene() = default;
    // Components of `type` or a type derived from it, on objects active in the
    // hierarchy of the loaded scenes and of the objects that survive loads.
    virtual std::vector<Component*> LiveComponents(const TypeInfo& type) const = 0;
    // "/Root/Child/Grandchild"; null when there is no such object.
    virtual GameObject* FindObject(std::string_view path) const = 0;
    virtual std::string ActiveSceneName() const = 0;
};

}  // namespace td::scenario
