#include "platform/scenario/extension.h"

#include <map>

namespace td::scenario {
namespace {

// Function-local so registrations from other libraries' static initialisers
// find it constructed whatever the link order.
std::map<std::string, CommandHandler, std::less<>>& Commands() {
    static std::map<std::string, CommandHandler, std::less<>> commands;
    return commands;
}

}  // namespace

bool RegisterCommand(std::string name, CommandHandler handler) {
    return Commands().emplace(std::move(name), std::move(handler)).second;
}

const CommandHandler* FindCommand(std::string_view name) {
    auto& commands = Commands();
    auto it = commands.find(name);
    return it == commands.end() ? nullptr : &it->second;
}

}  // namespace td::scenario
