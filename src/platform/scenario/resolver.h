#pragma once
// Resolves an address against the running game to a value, and where the
// address names something writable, a way to write it.
//
// Three outcomes, kept apart on purpose: Ok; Absent (the address is sound but
// the game has nothing there right now — no live instance, an empty
// reference, an index past the end — which fails an expectation); and Error
// (the address can never mean anything: an unknown type, field or
// pseudo-field — a mistake in the scenario).

#include <functional>
#include <string>

#include "platform/engine/value.h"
#include "platform/scenario/address.h"
#include "platform/scenario/live_scene.h"

namespace td::scenario {

struct Resolution {
    enum class Status { Ok, Absent, Error };
    Status status = Status::Ok;
    Value value;
    // Writes the addressed place; false when the value has the wrong type.
    // Empty for read-only places.
    std::function<bool(const Value&)> write;
    std::string message;  // Absent / Error: what went wrong

    bool ok() const { return status == Status::Ok; }
};

class Resolver {
  public:
    explicit Resolver(const LiveScene& scene) : scene_(scene) {}

    Resolution Resolve(const Address& address) const;

  private:
    const LiveScene& scene_;
};

}  // namespace td::scenario
