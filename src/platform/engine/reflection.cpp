/*
 * Stores the type descriptions that components register and answers lookups by name, by C++ type
 * or from a live component. Add() fills one list that owns the descriptions and two maps that
 * point into it. Base links are kept as C++ types and resolved through the registry on each walk,
 * so a base may be registered after its derived type. Check() walks the same data to report bad
 * declarations.
 */
#include "platform/engine/reflection.h"

#include <unordered_set>

namespace td {

const TypeInfo* TypeInfo::base() const {
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return Registry::Get().Find(baseType);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The depth bound guards against a base chain that loops back.
    int depth = 0;
    // Own fields come before the base's, so a derived field hides a base field of the same name.
    for (const TypeInfo* t = this; t && depth < 64; t = t->base(), ++depth)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    int depth = 0;
    for (const TypeInfo* t = this; t && depth < 64; t = t->base(), ++depth)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

bool TypeInfo::IsInstance(const Component& c) const {
    // Calling an empty std::function throws, so a description without the test matches nothing.
    return isInstance && isInstance(c);
}

Registry& Registry::Get() {
    // Built on first use, so registrations run by static initialisers in other source files find
    // it ready whatever their order.
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(TypeInfo info) {
    if (byName_.count(info.name) || byType_.count(info.cppType)) duplicates_.push_back(info.name);
    // Held by pointer so that the maps and the returned reference stay valid when the vector
    // grows.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* added = types_.back().get();
    // The first declaration keeps the name; Check() reports the second.
    byName_.emplace(added->name, added);
    byType_.emplace(added->cppType, added);
    // A new type may be a nearer ancestor than a cached answer, or the first match for a cached
    // null.
    ofCache_.clear();
    return *added;
}

const TypeInfo* Registry::Find(std::string_view typeName) const {
    auto it = byName_.find(std::string(typeName));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index cppType) const {
    auto it = byType_.find(cppType);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Of(const Component& c) const {
    std::type_index type = typeid(c);
    if (const TypeInfo* exact = Find(type)) return exact;
    auto cached = ofCache_.find(type);
    if (cached != ofCache_.end()) return cached->second;
    // An unregistered subclass answers as its nearest registered ancestor:
    // the matching type with the longest registered base chain.
    const TypeInfo* best = nullptr;
    // Starts below zero so a match without a base (depth 0) still wins. With B derived from A, an
    // unregistered child of B matches both, and B wins by 1 to 0.
    int bestDepth = -1;
    for (const auto& t : types_) {
        if (!t->IsInstance(c)) continue;
        int depth = 0;
        for (const TypeInfo* b = t->base(); b && depth < 64; b = b->base()) ++depth;
        if (depth > bestDepth) {
            best = t.get();
            bestDepth = depth;
        }
    }
    ofCache_.emplace(type, best);
    return best;
}

std::vector<std::string> Registry::Check() const {
    std::vector<std::string> problems;
    for (const std::string& name : duplicates_)
        problems.push_back("type " + name + " is registered more than once");
    for (const auto& t : types_) {
        if (t->name.empty()) problems.push_back("a registered type has no name");
        std::unordered_set<std::string> seen;
        for (const FieldInfo& f : t->fields)
            if (!seen.insert(f.name).second)
                problems.push_back(t->name + "." + f.name + " is declared twice");
        seen.clear();
        for (const MethodInfo& m : t->methods)
            if (!seen.insert(m.name).second)
                problems.push_back(t->name + "." + m.name + "() is declared twice");
        if (t->baseType != std::type_index(typeid(void))) {
            if (!t->base()) {
                problems.push_back(t->name + " names a base type that is not registered");
            } else {
                int depth = 0;
                const TypeInfo* b = t->base();
                while (b && b != t.get() && depth < 64) b = b->base(), ++depth;
                // A loop that does not pass through this type never returns to it, so only the
                // depth limit reveals it.
                if (b == t.get() || depth >= 64)
                    problems.push_back(t->name + " has a base chain that loops");
            }
        }
    }
    return problems;
}

}  // namespace td
