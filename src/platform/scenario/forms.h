#pragma once
// The commands whose lines are more than a list of arguments: `until` (a
// condition, then a timeout) and the forms of `expect` (conditions.cpp). Each
// reads the rest of the line from the reader.

#include "platform/scenario/line_reader.h"
#include "platform/scenario/script.h"

namespace td::scenario {

CommandBody ParseUntil(LineReader& r);
CommandBody ParseExpect(LineReader& r);

}  // namespace td::scenario
