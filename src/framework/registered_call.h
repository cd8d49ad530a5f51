#pragma once
// Reaching a scene singleton of a later piece of the framework (the menu-ad
// page, the more-games strip, the web-view controller, the welcome-gift page)
// by its registered type name and static `instance`, so that the remote
// configuration needs none of them to be built: a missing one is reported and
// skipped.

#include <string_view>

#include "platform/engine/value.h"

namespace td {

class Component;

// The live component the type's static `instance` holds; null when the type is
// not in this build or holds none.
Component* RegisteredInstance(std::string_view typeName);

// Calls `method` on that instance; false (and a log line) when there is no
// instance or it has no such method.
bool CallOnRegisteredInstance(std::string_view typeName, std::string_view method,
                              const Value::List& args = {});

// Reads a field of that instance; an empty Value when there is none.
Value ReadRegisteredInstanceField(std::string_view typeName, std::string_view field);

}  // namespace td
