/*
 * Implements a scene node: it owns its components, caches whether it is active and whether it lies
 * in a template, and tells the frame loop when either activation or a new component may owe
 * lifecycle hooks. Changes go through the cached flags first, then through isLive, which the hook
 * decisions read. Destruction has two steps: MarkDestroyed empties the Refs while the memory stays
 * valid, and the destructor later unlinks the tree and frees the components.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"

namespace td {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

// Retire does nothing the second time, because MarkDestroyed has already cleared the link; an
// object freed without being marked gives up its slot here.
GameObject::~GameObject() {
    // Unlink both ways so objects of one tree may be freed in any order.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->SetParent(nullptr);
    transform_.SetParent(nullptr);
    components_.clear();
    if (handle_.table) handle_.table->Retire(handle_);
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    if (handle_.table) handle_.table->Retire(handle_);
}

void GameObject::SetTemplate(bool on) {
    template_ = on;
    RefreshHierarchyFlags();
}

void GameObject::RefreshHierarchyFlags() {
    const Transform* p = transform_.parent();
    const GameObject* parent = p ? &p->gameObject() : nullptr;
    const bool active = active_ && (!parent || parent->activeInHierarchy_);
    // A child whose own flag is on still reads inactive under an inactive parent, and a template
    // mark spreads to the whole subtree. Parents must be current before their children, hence the
    // recursion from the top down.
    const bool inTemplate = template_ || (parent && parent->inTemplate_);
    // Unchanged here: the subtree below still agrees.
    if (active == activeInHierarchy_ && inTemplate == inTemplate_) return;
    activeInHierarchy_ = active;
    inTemplate_ = inTemplate;
    for (Transform* child : transform_.children()) child->gameObject().RefreshHierarchyFlags();
}

bool GameObject::isLive() const {
    return scene_ && scene_->isLoaded() && !destroyed_ && activeInHierarchy() && !isTemplate();
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // The flags must be fresh before RefreshTree, since isLive reads them. Without an engine only
    // the flags change and no hooks run.
    RefreshHierarchyFlags();
    if (Engine::HasCurrent()) Engine::Current().loop().RefreshTree(*this);
}

Component& GameObject::AdoptComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.AttachTo(*this);
    // Stored before Refresh, so hooks that run at once can already find the component on its
    // object. The returned reference survives growth of the vector, which moves only the owning
    // pointers.
    components_.push_back(std::move(component));
    if (isLive() && Engine::HasCurrent()) Engine::Current().loop().Refresh(ref);
    return ref;
}

// Hands ownership to the caller and keeps the order of the rest; null if the component is not on
// this object.
std::unique_ptr<Component> GameObject::DetachComponent(Component& component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() != &component) continue;
        std::unique_ptr<Component> out = std::move(*it);
        components_.erase(it);
        return out;
    }
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (!c->engineState().destroyed && type->IsInstance(*c)) return c.get();
    return nullptr;
}

// The size is read again each round, so components added by a receiver get the message too. A
// method without parameters is called without the argument; one with two or more is skipped.
void GameObject::SendMessage(std::string_view method, const Value& arg) const {
    // By index: a receiver may add components while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->engineState().destroyed) continue;
        const TypeInfo* type = Registry::Get().Of(*c);
        const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
        if (!m || m->arity > 1) continue;
        Value result;
        if (m->arity == 0)
            m->call(c, {}, result);
        else
            m->call(c, Value::List{arg}, result);
    }
}

}  // namespace td
