#pragma once
// Ref<T>: a reference from a component to another object, transform or
// component that reads as empty once its target is destroyed.
//
//   Ref<KVD_CarControllerV3> target;          // a field of a component
//   target = GetComponent<KVD_CarControllerV3>();
//   if (auto* car = target.get()) car->ResetCar();
//
// A Ref is an index and a generation into the current engine's handle table
// (handle_table.h), never a pointer, so it cannot dangle:
//  - it reads as empty from the moment its target is destroyed (the
//    deferred destroy of Object::Destroy included), long before the memory is
//    freed at the end of the frame;
//  - the first read of a Ref whose target was destroyed logs one warning and
//    empties the Ref; later reads of it are silent;
//  - Peek() reads without the warning (tools, comparisons);
//  - references belong to the engine that was current when they were made;
//    with no engine running every Ref reads as empty.
// Reading costs a bounds check and a compare (bench_engine measures it).

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace td {

class Component;
class GameObject;
class Transform;

namespace detail {

struct HandleSlot {
    void* target = nullptr;  // GameObject* or Component*; null while free
    std::uint32_t generation = 0;
    bool isComponent = false;
};

// The slots of the current engine's table, read by every Ref.
struct HandleView {
    const HandleSlot* slots = nullptr;
    std::uint32_t count = 0;
};
extern HandleView g_handleView;

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 with index 0: no target
};

// The handle of a live target, making its slot on first use; empty for a
// destroyed target or when no engine runs.
HandleId AcquireHandle(GameObject& object);
HandleId AcquireHandle(Component& component);
[[gnu::cold, gnu::noinline]] void WarnStaleRead(const char* mangledTypeName);

inline void* ResolveHandle(std::uint32_t index, std::uint32_t generation) {
    const HandleView& view = g_handleView;
    if (index >= view.count) return nullptr;
    const HandleSlot& slot = view.slots[index];
    return slot.generation == generation ? slot.target : nullptr;
}

// How a Ref<T> finds its slot and turns the slot's target back into a T*.
// Objects and transforms share their object's slot; components have their own.
template <class T>
struct RefKind {
    static T* From(void* target) { return static_cast<T*>(static_cast<Component*>(target)); }
    template <class C = Component>
    static C& Slotted(T& t) {
        static_assert(std::is_base_of_v<Component, T>,
                      "Ref<T> refers to a GameObject, a Transform or a component");
        return t;
    }
};
template <>
struct RefKind<GameObject> {
    static GameObject* From(void* target) { return static_cast<GameObject*>(target); }
    static GameObject& Slotted(GameObject& g) { return g; }
};
template <>
struct RefKind<Transform> {
    template <class G = GameObject>
    static Transform* From(void* target) {
        return &static_cast<G*>(target)->transform();
    }
    template <class G = GameObject, class X = Transform>
    static G& Slotted(X& t) {
        return t.gameObject();
    }
};

}  // namespace detail

template <class T>
class Ref {
  public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) Set(*target);
    }
    Ref(T& target) { Set(target); }
    // A Ref to a derived component converts to a Ref to its base.
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : index_(other.index_), generation_(other.generation_) {}

    // The target, or null when there is none or it was destroyed.
    T* get() const {
        void* target = detail::ResolveHandle(index_, generation_);
        if (target) return detail::RefKind<T>::From(target);
        if (generation_ != 0) [[unlikely]]
            Forget();
        return nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Like get(), without the warning and without emptying the Ref.
    T* Peek() const {
        void* target = detail::ResolveHandle(index_, generation_);
        return target ? detail::RefKind<T>::From(target) : nullptr;
    }
    void Reset() { index_ = generation_ = 0; }

    // Refs compare by what they read (Peek): two Refs to destroyed targets
    // are equal, and equal to null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Peek() == b.Peek(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Peek() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Peek() == nullptr; }

  private:
    template <class U>
    friend class Ref;

    void Set(T& target) {
        detail::HandleId id = detail::AcquireHandle(detail::RefKind<T>::Slotted(target));
        index_ = id.index;
        generation_ = id.generation;
    }
    void Forget() const {
        index_ = generation_ = 0;
        detail::WarnStaleRead(typeid(T).name());
    }

    // Mutable: the first stale read empties the Ref so it warns only once.
    mutable std::uint32_t index_ = 0;
    mutable std::uint32_t generation_ = 0;
};

// A Ref to a component of type C when `ref` reads as one, else empty.
template <class C, class U>
Ref<C> RefCast(const Ref<U>& ref) {
    return Ref<C>(dynamic_cast<C*>(ref.Peek()));
}

}  // namespace td
