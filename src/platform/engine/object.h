#pragma once
// Object: the engine services on objects and components that game code calls
// by their familiar names: destroy (deferred to the end of the frame),
// instantiate a copy, keep across scene loads, and find live components.
//
// "Live" means on an object active in the hierarchy of a loaded scene or of
// the survivors (DontDestroyOnLoad); disabled components on such objects
// count. Results come in scene order, the active scene first, then the
// survivors.

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace td {

class TypeInfo;

class Object {
  public:
    // The object (with its children) or the component stops receiving hooks
    // at once and reads as destroyed; its OnDisable / OnDestroy run and it is
    // freed at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Destroys after `delaySeconds` of game time.
    static void Destroy(GameObject& object, float delaySeconds);

    // A copy of `templ` and its children: same names, tags, layers, active
    // flags, local transforms, and every registered field of every registered
    // component. References into the template (objects, transforms,
    // components) point to their counterparts in the copy; other references
    // are kept. The copy is a child of `parent`, or a root of the active
    // scene, and goes live at once. Unregistered components are left out
    // (logged as an error).
    static GameObject& Instantiate(const GameObject& templ, Transform* parent = nullptr);
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T& Instantiate(const T& templ, Transform* parent = nullptr) {
        GameObject& copy = Instantiate(templ.gameObject(), parent);
        return *copy.GetComponent<T>();
    }

    // Moves the object's root (with its children) to the survivors.
    static void DontDestroyOnLoad(GameObject& object);
    static void DontDestroyOnLoad(Component& component) {
        DontDestroyOnLoad(component.gameObject());
    }

    // ---- live queries ----
    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachLiveComponent([&](Component& c) {
            if (found) return false;
            if (auto* t = dynamic_cast<T*>(&c)) found = t;
            return !found;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        ForEachLiveComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            return true;
        });
        return out;
    }
    // By registered type name, derived types included; null / empty for an
    // unknown name.
    static Component* FindObjectOfType(std::string_view typeName);
    static std::vector<Component*> FindObjectsOfType(std::string_view typeName);
    // A live object by name, by tag.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits live components in scene order until `visit` returns false.
    template <class F>
    static void ForEachLiveComponent(F&& visit);
    template <class F>
    static void ForEachLiveObject(F&& visit);  // visit(GameObject&) -> bool
};

// The same as Object::Instantiate, under the name game code knows.
inline GameObject& Instantiate(const GameObject& templ, Transform* parent = nullptr) {
    return Object::Instantiate(templ, parent);
}

}  // namespace td

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

template <class F>
void td::Object::ForEachLiveObject(F&& visit) {
    if (!Engine::HasCurrent()) return;
    Engine::Current().scenes().ForEachLiveObject(visit);
}

template <class F>
void td::Object::ForEachLiveComponent(F&& visit) {
    ForEachLiveObject([&](GameObject& go) {
        for (const auto& c : go.components())
            if (!c->engineState().destroyed && !visit(*c)) return false;
        return true;
    });
}
