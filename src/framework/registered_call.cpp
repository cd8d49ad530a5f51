/*
 * Finds a component through its type's registered static `instance` field, then calls a method or
 * reads a field on it by name.
 */
#include "framework/registered_call.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {

Component* RegisteredInstance(std::string_view typeName) {
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) return nullptr;
    const FieldInfo* field = type->FindField("instance");
    // An `instance` that is not static is refused, because the read below passes no object to take
    // it from.
    if (!field || !field->isStatic) return nullptr;
    return field->get(nullptr).AsComponent();
}

bool CallOnRegisteredInstance(std::string_view typeName, std::string_view method,
                              const Value::List& args) {
    Component* target = RegisteredInstance(typeName);
    if (!target) {
        Debug::Log(std::string(typeName) + "." + std::string(method) + ": no " +
                   std::string(typeName) + " in this build");
        return false;
    }
    if (!target->CallMethod(method, args)) {
        Debug::LogWarning(std::string(typeName) + " has no method " + std::string(method));
        return false;
    }
    return true;
}

Value ReadRegisteredInstanceField(std::string_view typeName, std::string_view field) {
    Component* target = RegisteredInstance(typeName);
    if (!target) return {};
    // The type is taken from the object found, not from typeName, so the search covers the fields
    // registered for the component itself.
    const TypeInfo* type = Registry::Get().Of(*target);
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    return info ? info->get(target) : Value();
}

}  // namespace td
