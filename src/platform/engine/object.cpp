/*
 * Hands destruction to the frame loop, copies object trees and searches live objects and
 * components. Copying takes two passes: CloneTree builds the whole tree and records template and
 * copy pairs in a CloneMap, then CopyFields sets the registered fields and redirects references
 * through those pairs. The passes can't be merged, since a field may refer to an object that is
 * cloned later. The searches pass a visitor that returns false to end the walk.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <utility>

#include "platform/engine/frame_loop.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time_state.h"

namespace td {
namespace {

// Null, with an error logged, when no engine runs; the Destroy overloads then do nothing.
FrameLoop* Loop() {
    if (Engine::HasCurrent()) return &Engine::Current().loop();
    Debug::LogError("Destroy needs a running engine");
    return nullptr;
}

// Template → copy, for objects and components, filled while cloning.
struct CloneMap {
    std::vector<std::pair<const GameObject*, GameObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;

    // Matches by identity against the template side; a reference without a match is left as it is.
    // Lists recurse, so references in nested lists are redirected too.
    void Remap(Value& v) const {
        if (auto* g = std::get_if<Ref<GameObject>>(&v.data)) {
            for (const auto& [from, to] : objects)
                if (*g == from) *g = to;
        } else if (auto* c = std::get_if<Ref<Component>>(&v.data)) {
            for (const auto& [from, to] : components)
                if (*c == from) *c = to;
        } else if (auto* list = std::get_if<Value::List>(&v.data)) {
            for (Value& item : *list) Remap(item);
        }
    }
};

void CloneTree(const GameObject& from, GameObject& to, CloneMap& map) {
    map.objects.emplace_back(&from, &to);
    to.tag = from.tag;
    to.layer = from.layer;
    to.transform().localPosition = from.transform().localPosition;
    to.transform().localRotation = from.transform().localRotation;
    to.transform().localScale = from.transform().localScale;
    for (const auto& c : from.components()) {
        // Still attached until the end of the frame, but no longer part of what should be copied.
        if (c->engineState().destroyed) continue;
        const TypeInfo* type = Registry::Get().Of(*c);
        // The entry must be for the component's exact class: create() from a base type's entry
        // would build the wrong class and lose the derived fields.
        if (!type || type->cppType != std::type_index(typeid(*c)) || !type->create) {
            Debug::LogError("Instantiate \"" + from.name +
                            "\": a component of an unregistered type is left out");
            continue;
        }
        std::unique_ptr<Component> copy = type->create();
        copy->SetEnabled(c->enabled());
        // Takes the raw pointer while `copy` still owns the component; the next line moves it
        // away.
        map.components.emplace_back(c.get(), copy.get());
        to.AdoptComponent(std::move(copy));
    }
    Scene* scene = to.scene();
    for (Transform* child : from.transform().children()) {
        GameObject& childCopy = scene->CreateObject(child->gameObject().name, &to.transform());
        // Its own flag; the root stays inactive until the whole copy is ready.
        childCopy.SetActive(child->gameObject().activeSelf());
        CloneTree(child->gameObject(), childCopy, map);
    }
}

void CopyFields(const CloneMap& map) {
    for (const auto& [from, to] : map.components) {
        const TypeInfo* type = Registry::Get().Of(*from);
        int depth = 0;
        // Walks from the component's own type up through its bases, so inherited fields are copied
        // too. The depth limit ends the walk even if the base chain loops.
        for (const TypeInfo* t = type; t && depth < 64; t = t->base(), ++depth) {
            for (const FieldInfo& f : t->fields) {
                if (f.isStatic || f.readOnly) continue;
                Component* src = const_cast<Component*>(from);
                Value v = f.get(src);
                map.Remap(v);
                f.set(to, v);
            }
        }
    }
}

}  // namespace

void Object::Destroy(GameObject& object) {
    if (FrameLoop* loop = Loop()) loop->MarkDestroy(object);
}

void Object::Destroy(Component& component) {
    if (FrameLoop* loop = Loop()) loop->MarkDestroy(component);
}

void Object::Destroy(GameObject& object, float delaySeconds) {
    FrameLoop* loop = Loop();
    if (!loop) return;
    // Written as a negation so that NaN, like zero or a negative delay, destroys without waiting.
    if (!(delaySeconds > 0.0f)) return loop->MarkDestroy(object);
    // The loop gets a point in game time, not a duration: a 1.5 s delay asked for at 12.0 falls
    // due at 13.5.
    loop->DestroyAfter(object, detail::Clocks().time + delaySeconds);
}

GameObject& Object::Instantiate(const GameObject& templ, Transform* parent) {
    SceneManager& scenes = Engine::Current().scenes();
    // A copy must live in its parent's scene; the active scene serves when there is no parent or
    // the parent has no scene.
    Scene* scene = parent && parent->gameObject().scene() ? parent->gameObject().scene()
                                                          : &scenes.activeScene();
    GameObject& root = scene->CreateObject(templ.name, parent);
    // Nothing of the copy goes live before its fields are copied.
    root.SetActive(false);
    CloneMap map;
    CloneTree(templ, root, map);
    CopyFields(map);
    // Last, once all fields are set. The copy takes the template's own flag, so an inactive
    // template gives an inactive copy.
    root.SetActive(templ.activeSelf());
    return root;
}

void Object::DontDestroyOnLoad(GameObject& object) {
    Engine::Current().scenes().DontDestroyOnLoad(object);
}

Component* Object::FindObjectOfType(std::string_view typeName) {
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) return nullptr;
    Component* found = nullptr;
    // Returning false at the first match ends the walk, so scene order decides which of several
    // instances is found.
    ForEachLiveComponent([&](Component& c) {
        if (type->IsInstance(c)) found = &c;
        return !found;
    });
    return found;
}

std::vector<Component*> Object::FindObjectsOfType(std::string_view typeName) {
    std::vector<Component*> out;
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) return out;
    ForEachLiveComponent([&](Component& c) {
        if (type->IsInstance(c)) out.push_back(&c);
        return true;
    });
    return out;
}

GameObject* Object::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& g) {
        if (g.name == name) found = &g;
        return !found;
    });
    return found;
}

GameObject* Object::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLiveObject([&](GameObject& g) {
        if (g.tag == tag) found = &g;
        return !found;
    });
    return found;
}

std::vector<GameObject*> Object::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLiveObject([&](GameObject& g) {
        if (g.tag == tag) out.push_back(&g);
        return true;
    });
    return out;
}

}  // namespace td
