#pragma once
// One registry for every component type: its name, a factory, the methods
// that may be called by name (timers, messages, button bindings, scenarios)
// and the fields that scenes and scenarios read and write.
//
// Each type declares itself once, next to its class, in its .cpp file:
//
//   TD_REGISTER_COMPONENT(GameManager) {
//       type.Field("hitCount", &GameManager::hitCount);
//       type.StaticField("isLevelComplete", &GameManager::isLevelComplete);
//       type.Method("LevelComplete", &GameManager::LevelComplete);
//   }
//
// Registry::Check() runs at start-up and reports duplicates and bad bindings.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/texture.h"
#include "platform/engine/value.h"

namespace td {

// ---- conversions between C++ values and Value --------------------------------

template <class T>
struct ValueTraits;  // specialised below; unsupported types fail to compile

template <>
struct ValueTraits<bool> {
    static Value To(bool v) { return Value(v); }
    static bool From(const Value& v, bool& out) {
        if (v.Is<bool>() || v.Is<int>()) {
            out = v.AsBool();
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<int> {
    static Value To(int v) { return Value(v); }
    static bool From(const Value& v, int& out) {
        if (v.Is<int>() || v.Is<float>() || v.Is<bool>()) {
            out = v.AsInt();
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<float> {
    static Value To(float v) { return Value(v); }
    static bool From(const Value& v, float& out) {
        if (v.Is<int>() || v.Is<float>()) {
            out = v.AsFloat();
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<double> {
    static Value To(double v) { return Value(static_cast<float>(v)); }
    static bool From(const Value& v, double& out) {
        if (v.Is<int>() || v.Is<float>()) {
            out = v.AsFloat();
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<std::string> {
    static Value To(const std::string& v) { return Value(v); }
    static bool From(const Value& v, std::string& out) {
        if (auto* s = v.Get<std::string>()) {
            out = *s;
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<Vec3> {
    static Value To(Vec3 v) { return Value(v); }
    static bool From(const Value& v, Vec3& out) {
        if (auto* p = v.Get<Vec3>()) {
            out = *p;
            return true;
        }
        return false;
    }
};
// A plane vector crosses as a Vec3 with z = 0 (2D colliders, sprite rects).
template <>
struct ValueTraits<Vec2> {
    static Value To(Vec2 v) { return Value(Vec3(v, 0.0f)); }
    static bool From(const Value& v, Vec2& out) {
        if (auto* p = v.Get<Vec3>()) {
            out = Vec2(*p);
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<Vec4> {
    static Value To(Vec4 v) { return Value(v); }
    static bool From(const Value& v, Vec4& out) {
        if (auto* p = v.Get<Vec4>()) {
            out = *p;
            return true;
        }
        return false;
    }
};
// A rotation crosses as its four numbers x, y, z, w.
template <>
struct ValueTraits<Quat> {
    static Value To(Quat q) { return Value(Vec4(q.x, q.y, q.z, q.w)); }
    static bool From(const Value& v, Quat& out) {
        if (auto* p = v.Get<Vec4>()) {
            out = Quat(p->w, p->x, p->y, p->z);
            return true;
        }
        return false;
    }
};
// References cross as Refs (value.h). Raw pointers serve method arguments and
// getters, which live no longer than the call; stored fields are Refs.
template <>
struct ValueTraits<GameObject*> {
    static Value To(GameObject* v) { return Value(v); }
    static bool From(const Value& v, GameObject*& out) {
        if (v.IsNull() || v.IsReference()) {
            out = v.AsObject();
            return true;
        }
        return false;
    }
};
// A Transform reference reads as its object; the scenario's pseudo-fields
// (.localPosition, .active, ...) work on objects.
template <>
struct ValueTraits<Transform*> {
    static Value To(Transform* v) { return Value(v ? &v->gameObject() : nullptr); }
    static bool From(const Value& v, Transform*& out) {
        GameObject* go = nullptr;
        if (!ValueTraits<GameObject*>::From(v, go)) return false;
        out = go ? &go->transform() : nullptr;
        return true;
    }
};
template <class C>
requires std::is_base_of_v<Component, C>
struct ValueTraits<C*> {
    static Value To(C* v) { return Value(static_cast<Component*>(v)); }
    static bool From(const Value& v, C*& out) {
        if (v.IsNull()) {
            out = nullptr;
            return true;
        }
        if (Component* c = v.AsComponent()) {
            out = dynamic_cast<C*>(c);
            return out != nullptr;
        }
        if (GameObject* g = v.AsObject()) {
            out = g->GetComponent<C>();
            return true;
        }
        return false;
    }
};
template <class T>
struct ValueTraits<Ref<T>> {
    static Value To(const Ref<T>& v) { return ValueTraits<T*>::To(v.Peek()); }
    static bool From(const Value& v, Ref<T>& out) {
        T* target = nullptr;
        if (!ValueTraits<T*>::From(v, target)) return false;
        out = target;
        return true;
    }
};

// A raw pointer to an object, transform or component kept in a field would
// dangle once its target is destroyed; such fields are Refs.
template <class F>
struct IsRawReference
    : std::bool_constant<
          std::is_pointer_v<F> &&
          (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<F>>, GameObject> ||
           std::is_same_v<std::remove_cv_t<std::remove_pointer_t<F>>, Transform> ||
           std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<F>>>)> {};
template <class T>
struct IsRawReference<std::vector<T>> : IsRawReference<T> {};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static Value To(E v) { return Value(static_cast<int>(v)); }
    static bool From(const Value& v, E& out) {
        int i = 0;
        if (!ValueTraits<int>::From(v, i)) return false;
        out = static_cast<E>(i);
        return true;
    }
};
template <class T>
struct ValueTraits<std::vector<T>> {
    static Value To(const std::vector<T>& v) {
        Value::List list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(ValueTraits<T>::To(e));
        return Value(std::move(list));
    }
    static bool From(const Value& v, std::vector<T>& out) {
        auto* list = v.Get<Value::List>();
        if (!list) return false;
        std::vector<T> tmp(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!ValueTraits<T>::From((*list)[i], tmp[i])) return false;
        out = std::move(tmp);
        return true;
    }
};

// A fixed-size array crosses as a list; a write must bring exactly N values.
template <class T, std::size_t N>
struct ValueTraits<std::array<T, N>> {
    static Value To(const std::array<T, N>& v) {
        Value::List list;
        list.reserve(N);
        for (const auto& e : v) list.push_back(ValueTraits<T>::To(e));
        return Value(std::move(list));
    }
    static bool From(const Value& v, std::array<T, N>& out) {
        auto* list = v.Get<Value::List>();
        if (!list || list->size() != N) return false;
        std::array<T, N> tmp{};
        for (size_t i = 0; i < N; ++i)
            if (!ValueTraits<T>::From((*list)[i], tmp[i])) return false;
        out = tmp;
        return true;
    }
};

// A picture reads as its size in pixels (x by y), or null when there is none;
// only null may be written (it lets the picture go).
template <>
struct ValueTraits<std::shared_ptr<const Texture2D>> {
    static Value To(const std::shared_ptr<const Texture2D>& v) {
        if (!v) return Value();
        return Value(Vec3(static_cast<float>(v->width), static_cast<float>(v->height), 0.0f));
    }
    static bool From(const Value& v, std::shared_ptr<const Texture2D>& out) {
        if (!v.IsNull()) return false;
        out.reset();
        return true;
    }
};

// ---- type descriptions ---------------------------------------------------------

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    bool readOnly = false;                              // a Property: readable, never written
    std::function<Value(Component*)> get;               // instance is null for statics
    std::function<bool(Component*, const Value&)> set;  // false: value of the wrong type
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    // False when the arguments do not convert to the parameter types.
    std::function<bool(Component*, const Value::List&, Value& result)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::type_index baseType = typeid(void);             // registered base, or void
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* base() const;
    // Own members first, then the registered base chain.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // True when `c` is of this type or of a type derived from it.
    bool IsInstance(const Component& c) const;
    std::function<bool(const Component&)> isInstance;
};

class Registry {
  public:
    static Registry& Get();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view typeName) const;
    const TypeInfo* Find(std::type_index cppType) const;
    // The most derived registered type of a live component.
    const TypeInfo* Of(const Component& c) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // Problems found in the declarations (duplicate type, field or method names,
    // a base that was never registered). Empty when all is well.
    std::vector<std::string> Check() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::string> duplicates_;
    mutable std::unordered_map<std::type_index, const TypeInfo*> ofCache_;
};

template <class T, class R>
class RecordBuilder;

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseType = typeid(B);
        return *this;
    }

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        static_assert(!IsRawReference<F>::value, "a reference field is a Ref<T> (ref.h)");
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](Component* c) { return ValueTraits<F>::To(static_cast<T*>(c)->*member); };
        f.set = [member](Component* c, const Value& v) {
            return ValueTraits<F>::From(v, static_cast<T*>(c)->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F>
    TypeBuilder& StaticField(std::string name, F* variable) {
        static_assert(!IsRawReference<F>::value, "a reference field is a Ref<T> (ref.h)");
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.get = [variable](Component*) { return ValueTraits<F>::To(*variable); };
        f.set = [variable](Component*, const Value& v) {
            return ValueTraits<F>::From(v, *variable);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value of the type as a whole kept somewhere else (a service of the
    // engine, say), read and written through a getter and a setter.
    template <class F>
    TypeBuilder& StaticProperty(std::string name, F (*getter)(), void (*setter)(F)) {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.get = [getter](Component*) { return ValueTraits<F>::To(getter()); };
        f.set = [setter](Component*, const Value& v) {
            F value{};
            if (!ValueTraits<F>::From(v, value)) return false;
            setter(value);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A read-only value computed by the component (a getter).
    template <class R>
    TypeBuilder& Property(std::string name, R (T::*getter)() const) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [getter](Component* c) {
            return ValueTraits<std::decay_t<R>>::To((static_cast<T*>(c)->*getter)());
        };
        f.readOnly = true;
        f.set = [](Component*, const Value&) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (T::*fn)(A...)) {
        MethodInfo m;
        m.name = std::move(name);
        m.arity = sizeof...(A);
        m.call = [fn](Component* c, const Value::List& args, Value& result) {
            return CallWith(static_cast<T*>(c), fn, args, result, std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // A plain record the component owns (`MyCamera::Rotation`): its fields
    // and methods, declared on the returned builder, belong to the component
    // under "record.member", so `MyCamera.Rotation.Enable` reads and
    // `MyCamera.Rotation.ToggleInput()` calls through the record.
    template <class R>
    RecordBuilder<T, R> Record(std::string name, R T::*record) {
        return RecordBuilder<T, R>(info_, std::move(name), record);
    }

  private:
    template <class R, class... A, size_t... I>
    static bool CallWith(T* self, R (T::*fn)(A...), const Value::List& args, Value& result,
                         std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) return false;
        std::tuple<std::decay_t<A>...> converted;
        bool ok = (ValueTraits<std::decay_t<A>>::From(args[I], std::get<I>(converted)) && ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            (self->*fn)(std::get<I>(converted)...);
            result = Value();
        } else {
            result = ValueTraits<std::decay_t<R>>::To((self->*fn)(std::get<I>(converted)...));
        }
        return true;
    }

    TypeInfo& info_;
};

template <class T, class R>
class RecordBuilder {
  public:
    RecordBuilder(TypeInfo& info, std::string prefix, R T::*record)
        : info_(info), prefix_(std::move(prefix) + "."), record_(record) {}

    template <class F>
    RecordBuilder& Field(const std::string& name, F R::*member) {
        static_assert(!IsRawReference<F>::value, "a reference field is a Ref<T> (ref.h)");
        FieldInfo f;
        f.name = prefix_ + name;
        f.get = [record = record_, member](Component* c) {
            return ValueTraits<F>::To(static_cast<T*>(c)->*record.*member);
        };
        f.set = [record = record_, member](Component* c, const Value& v) {
            return ValueTraits<F>::From(v, static_cast<T*>(c)->*record.*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class Ret, class... A>
    RecordBuilder& Method(const std::string& name, Ret (R::*fn)(A...)) {
        MethodInfo m;
        m.name = prefix_ + name;
        m.arity = sizeof...(A);
        m.call = [record = record_, fn](Component* c, const Value::List& args, Value& result) {
            return CallWith(static_cast<T*>(c)->*record, fn, args, result,
                            std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

  private:
    template <class Ret, class... A, size_t... I>
    static bool CallWith(R& self, Ret (R::*fn)(A...), const Value::List& args, Value& result,
                         std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) return false;
        std::tuple<std::decay_t<A>...> converted;
        bool ok = (ValueTraits<std::decay_t<A>>::From(args[I], std::get<I>(converted)) && ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<Ret>) {
            (self.*fn)(std::get<I>(converted)...);
            result = Value();
        } else {
            result = ValueTraits<std::decay_t<Ret>>::To((self.*fn)(std::get<I>(converted)...));
        }
        return true;
    }

    TypeInfo& info_;
    std::string prefix_;
    R T::*record_;
};

template <class T>
bool RegisterType(const char* name, void (*bind)(TypeBuilder<T>&)) {
    TypeInfo info;
    info.name = name;
    info.cppType = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(detail::ComponentMaker<T>::Make()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeInfo& added = Registry::Get().Add(std::move(info));
    TypeBuilder<T> builder(added);
    bind(builder);
    return true;
}

}  // namespace td

#define TD_REGISTER_COMPONENT(Type)                            \
    static void td_bind_##Type(::td::TypeBuilder<Type>& type); \
    [[maybe_unused]] static const bool td_registered_##Type =  \
        ::td::RegisterType<Type>(#Type, &td_bind_##Type);      \
    static void td_bind_##Type([[maybe_unused]] ::td::TypeBuilder<Type>& type)
