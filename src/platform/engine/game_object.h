#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a
// Transform and its components. Objects are owned by their scene; destroying
// one is deferred to the end of the frame so that walks over the scene never
// see a dangling object.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component_hooks.h"
#include "platform/engine/handle_table.h"
#include "platform/engine/transform.h"

namespace td {

class Component;
class FrameLoop;
class Scene;
class SceneManager;
struct Value;
namespace detail {
template <class T>
struct ComponentMaker;
}

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable of the components of this object and of its
    // children whose hierarchy state changes.
    void SetActive(bool on);

    Scene* scene() const { return scene_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component; its Awake (and OnEnable) run at once if the object is
    // live in a loaded scene, otherwise when it first becomes live.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = detail::ComponentMaker<T>::Make(std::forward<Args>(args)...);
        T& ref = *c;
        AdoptComponent(std::move(c));
        return ref;
    }
    Component& AdoptComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Calls the named registered method on every component that has it.
    void SendMessage(std::string_view method, const Value& arg) const;

    // By registered type name ("GameManager"), derived types included; null
    // when absent.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Templates sit outside any hierarchy and never go live (scene.h).
    bool isTemplate() const { return inTemplate_; }
    // Live: active in the hierarchy of a loaded scene, not a template, not
    // destroyed.
    bool isLive() const;
    // Marked by Object::Destroy; reads as destroyed until freed at frame end.
    bool destroyed() const { return destroyed_; }

  private:
    friend class Transform;
    // Engine bookkeeping, out of reach of components.
    friend class FrameLoop;
    friend class HandleTable;
    friend class Scene;
    friend class SceneManager;
    friend detail::HandleId detail::AcquireHandle(GameObject&);
    void SetScene(Scene* s) { scene_ = s; }
    void SetTemplate(bool on);
    // Also empties every Ref to the object.
    void MarkDestroyed();
    // Removes a component now without hooks (the frame-end destroy).
    std::unique_ptr<Component> DetachComponent(Component& component);
    std::string_view Name() const { return name; }
    // Brings the cached hierarchy flags of this subtree up to date after an
    // activation, a template mark or a move.
    void RefreshHierarchyFlags();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    bool template_ = false;
    // Cached from the parent chain; read every frame by renderers and physics.
    bool activeInHierarchy_ = true;
    bool inTemplate_ = false;
    detail::SlotLink handle_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace td
