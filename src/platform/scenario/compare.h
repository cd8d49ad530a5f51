#pragma once
// Comparison of a value read from the game with what a scenario expects.
// Numbers compare within 1e-4, colours (four numbers, written "r g b a") within
// 1e-3 per channel, strings exactly; `contains` is a substring test on text and
// a membership test on arrays.

#include <string>

#include "platform/engine/value.h"
#include "platform/scenario/script.h"

namespace td::scenario {

inline constexpr float kNumberTolerance = 1e-4f;
inline constexpr float kColorTolerance = 1e-3f;

bool Compare(const Value& actual, CompareOp op, const Value& expected);

// An empty reference (null object or component) or no value at all.
bool IsNullReference(const Value& v);

// Truth of a bare address in `until`: true, a non-zero number, a set
// reference, a non-empty text or array.
bool IsTruthy(const Value& v);

// How a value reads in a failure message; strings and vectors are quoted the
// way a scenario writes them.
std::string Describe(const Value& v);

}  // namespace td::scenario
