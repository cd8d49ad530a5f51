#pragma once
// An address names a value of the running game in a scenario line:
//
//   Type  Type#k  Type@Name        a live component (k-th in scene order,
//                                  or the one on the object named Name)
//   /Path/To/Object                an object by hierarchy path
//   Time.x  Scene.name             engine values
//
// followed by steps: `.name` (a registered field, a pseudo-field such as
// .active or .localPosition, a component type on the same object, or .x/.y/.z
// of a vector) and `[i]` (an array element). The steps are interpreted when
// the address is resolved, against the value reached so far.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/value.h"

namespace td::scenario {

enum class RootKind { Component, Path, Time, Scene };

struct Step {
    std::string name;  // empty for an index step
    int index = -1;    // `[i]`
    bool IsIndex() const { return name.empty(); }
};

struct Address {
    RootKind root = RootKind::Component;
    std::string typeName;    // Component
    int instance = -1;       // Type#k; -1 when not given
    std::string objectName;  // Type@Name
    std::string path;        // Path, with the leading '/'
    std::vector<Step> steps;
    std::string text;  // as written, for messages
};

struct ParsedAddress {
    Address address;
    std::string error;  // empty on success
};

ParsedAddress ParseAddress(std::string_view text);

// The right-hand side of a comparison or `set`: a literal, `null`, or another
// address (`expect A.x == B.y`).
struct Operand {
    Value literal;
    std::optional<Address> reference;
    std::string text;  // as written
};

}  // namespace td::scenario
