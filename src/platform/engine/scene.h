#pragma once
// Scene: owns a tree of objects built by its builder. Objects are stored in
// creation order; "scene order" (queries, Type#k in scenarios) is the
// depth-first walk of the roots in creation order, each object before its
// children, children in sibling order.
//
// Templates: objects made with CreateTemplate belong to the scene but are not
// in its hierarchy; they are never live (no hooks, not found by queries or
// paths) and serve as the source of Instantiate.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class FrameLoop;
class GameObject;
class SceneManager;
class Transform;

class Scene {
  public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();  // frees the objects; the engine has run their OnDestroy first

    const std::string& name() const { return name_; }
    // -1 when the scene is not in the build list.
    int buildIndex() const { return buildIndex_; }
    // Loaded: the builder has finished and its objects are live.
    bool isLoaded() const { return loaded_; }

    // A new object, a root or a child of `parent` (which must be of this
    // scene). It goes live at once in a loaded scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A template object, kept out of the hierarchy (see above).
    GameObject& CreateTemplate(std::string name);

    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // "/Canvas/PausePage" or "Canvas/PausePage": by names from a root,
    // whatever their active state; the first match in sibling order.
    GameObject* Find(std::string_view path) const;

    // Calls f(GameObject&) in scene order; f may not create or destroy objects.
    template <class F>
    void ForEachInOrder(F&& f) const;

  private:
    // Engine bookkeeping, out of reach of components.
    friend class FrameLoop;
    friend class SceneManager;
    void SetBuildIndex(int index) { buildIndex_ = index; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // Takes an object (and its children) from another scene.
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    // Frees the objects marked destroyed; returns how many.
    int FreeDestroyed();

    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace td

#include "platform/engine/game_object.h"

template <class F>
void td::Scene::ForEachInOrder(F&& f) const {
    struct Walk {
        static void Visit(GameObject& go, F& fn) {
            fn(go);
            for (Transform* child : go.transform().children()) Visit(child->gameObject(), fn);
        }
    };
    for (const auto& o : objects_)
        if (!o->isTemplate() && !o->transform().parent()) Walk::Visit(*o, f);
}
