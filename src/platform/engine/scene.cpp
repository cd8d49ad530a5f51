/*
 * Owns a scene's objects in one flat list, while the transform links form the tree laid over it.
 * Creating, adopting and releasing an object keep its scene pointer in step with the list that
 * holds it. Destroyed objects stay in the list, skipped by path lookup, until FreeDestroyed
 * removes them.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace td {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    if (parent) {
        Scene* owner = parent->gameObject().scene();
        // Handing over to the parent's scene keeps parent and child stored in the same one; the
        // returned object then belongs to that scene, not this.
        if (owner && owner != this) return owner->CreateObject(std::move(name), parent);
        if (!owner) {
            Debug::LogError("CreateObject \"" + name + "\": the parent belongs to no scene");
            parent = nullptr;
        }
    }
    objects_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& go = *objects_.back();
    go.SetScene(this);
    if (parent) go.transform().SetParent(parent);
    return go;
}

GameObject& Scene::CreateTemplate(std::string name) {
    GameObject& go = CreateObject(std::move(name));
    go.SetTemplate(true);
    return go;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->isTemplate()) out.push_back(o.get());
    return out;
}

// For "/Canvas/PausePage" the leading slash is dropped, "Canvas" picks a root and "PausePage" is
// looked up below it. If that descent fails, the next root of the same name is tried. An empty
// path, or one of slashes alone, gives null.
GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->isTemplate() || o->destroyed() || o->name != first)
            continue;
        Transform* t = &o->transform();
        std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        while (t && !rest.empty()) {
            size_t next = rest.find('/');
            t = t->Find(rest.substr(0, next));
            rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
        }
        if (t && !t->gameObject().destroyed()) return &t->gameObject();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->SetScene(this);
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
        if (it->get() != &object) continue;
        std::unique_ptr<GameObject> out = std::move(*it);
        // The pointer has been moved out, so this erases an empty slot and does not free the
        // object.
        objects_.erase(it);
        out->SetScene(nullptr);
        return out;
    }
    return nullptr;
}

int Scene::FreeDestroyed() {
    // Unlink first, while every object is still alive, then free.
    for (const auto& o : objects_)
        if (o->destroyed() && o->transform().parent()) o->transform().SetParent(nullptr);
    // remove_if keeps the remaining objects in creation order, which roots() and the scene-order
    // walk rely on.
    auto dead = std::remove_if(objects_.begin(), objects_.end(),
                               [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
    int count = static_cast<int>(objects_.end() - dead);
    objects_.erase(dead, objects_.end());
    return count;
}

}  // namespace td
