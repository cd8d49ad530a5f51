/*
 * Keeps one process-wide table of contributed commands, keyed by their word, and builds the
 * argument descriptions that go with them. RegisterCommand fills the table and FindCommand looks
 * words up in it. Entries are never removed or replaced here, and map nodes do not move, so a
 * pointer from FindCommand stays valid while later commands register.
 */
#include "platform/scenario/extension.h"

#include <cmath>
#include <map>

#include "platform/scenario/limits.h"

namespace td::scenario {

bool IsRunnerCommand(std::string_view word);  // parser.cpp

namespace {

// Function-local so registrations from other libraries' static initialisers
// find it constructed whatever the link order.
std::map<std::string, CommandSpec, std::less<>>& Commands() {
    // The transparent comparator lets FindCommand search with a string_view without building a
    // string.
    static std::map<std::string, CommandSpec, std::less<>> commands;
    return commands;
}

ArgSpec Spec(ArgSpec::Kind kind, std::string what) {
    ArgSpec spec;
    spec.kind = kind;
    spec.what = std::move(what);
    return spec;
}

}  // namespace

namespace arg {
ArgSpec Word(std::string what) {
    return Spec(ArgSpec::Kind::Word, std::move(what));
}
ArgSpec Name(std::string what) {
    return Spec(ArgSpec::Kind::Name, std::move(what));
}
ArgSpec String(std::string what) {
    return Spec(ArgSpec::Kind::String, std::move(what));
}
ArgSpec Number(std::string what, double max, std::string unit, bool isSigned) {
    ArgSpec spec = Spec(ArgSpec::Kind::Number, std::move(what));
    spec.max = max;
    spec.unit = std::move(unit);
    spec.isSigned = isSigned;
    return spec;
}
ArgSpec Whole(std::string what, double max, std::string unit) {
    ArgSpec spec = Spec(ArgSpec::Kind::Whole, std::move(what));
    spec.max = max;
    spec.unit = std::move(unit);
    return spec;
}
ArgSpec Seconds(std::string what) {
    return Number(std::move(what), kMaxCommandSeconds, " s");
}
ArgSpec Choice(std::string what, std::vector<std::string> choices) {
    ArgSpec spec = Spec(ArgSpec::Kind::Choice, std::move(what));
    spec.choices = std::move(choices);
    return spec;
}
ArgSpec OnOff() {
    // The order fixes the index a handler sees: "on" is 0 and "off" is 1, so the index must not be
    // used as a boolean.
    return Choice("on or off", {"on", "off"});
}
ArgSpec Address(std::string what) {
    return Spec(ArgSpec::Kind::Address, std::move(what));
}
ArgSpec Operand(std::string what) {
    return Spec(ArgSpec::Kind::Operand, std::move(what));
}
ArgSpec Rest(std::string what) {
    return Spec(ArgSpec::Kind::Rest, std::move(what));
}
}  // namespace arg

int FramesFor(double seconds) {
    // 0.5 s gives 30 frames and 0.01 s gives 1, but 0.005 s is 0.3 of a frame and gives 0.
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

bool RegisterCommand(CommandSpec spec) {
    if (IsRunnerCommand(spec.word)) return false;
    // Copied because both the key and the stored spec need the word; moving it into the key would
    // empty spec.word.
    std::string word = spec.word;
    // emplace leaves an existing entry alone, so the first registration of a word wins and a later
    // one gets false.
    return Commands().emplace(std::move(word), std::move(spec)).second;
}

const CommandSpec* FindCommand(std::string_view word) {
    auto& commands = Commands();
    auto it = commands.find(word);
    return it == commands.end() ? nullptr : &it->second;
}

}  // namespace td::scenario
