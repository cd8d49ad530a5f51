#pragma once
// Scenario commands contributed by the parts of the game above this library
// (the simulated ad networks, the loopback server of the remote files). A
// part registers its command words statically:
//
//   TD_REGISTER_SCENARIO_COMMAND(ads, RunAdsCommand);
//
// and the parser accepts `ads ...` lines, handing the handler the tokens after
// the command word. A word the game does not provide fails with exit code 2
// and says that piece is not built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/resolver.h"
#include "platform/scenario/token.h"

namespace td::scenario {

// What a contributed command may do with the running scenario.
class ScenarioContext {
  public:
    virtual ~ScenarioContext() = default;
    // Advances the game by whole frames of 1/60 s.
    virtual void RunFrames(int count) = 0;
    virtual Resolution Resolve(const Address& address) = 0;
    // The folder of the scenario file, for relative paths in commands.
    virtual std::string scenarioFolder() const = 0;
    virtual void Print(std::string_view line) = 0;
};

struct CommandOutcome {
    enum class Kind {
        Done,
        Failed,  // a failed expectation (exit 1); `message` reads "expected ..., got ..."
        Error,   // a mistake in the line (exit 2)
    };
    Kind kind = Kind::Done;
    std::string message;
};

using CommandHandler =
    std::function<CommandOutcome(const std::vector<Token>& args, ScenarioContext& context)>;

bool RegisterCommand(std::string name, CommandHandler handler);
// Null when no linked part provides `name`.
const CommandHandler* FindCommand(std::string_view name);

}  // namespace td::scenario

#define TD_REGISTER_SCENARIO_COMMAND(word, handler)                 \
    [[maybe_unused]] static const bool td_scenario_command_##word = \
        ::td::scenario::RegisterCommand(#word, handler)
