// Steering the local game services from a scenario:
//
//   services signin succeed|fail|cancel
//   services signout
//
// "signin" sets how every later interactive sign-in answers once its card has
// been up for a moment: the player signs in, the sign-in fails, or the player
// cancels it; a silent sign-in fails under "fail" too. "signout" is the
// player signing out in the platform's settings: the local user is signed out
// and the next silent sign-in fails.

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scenario/extension.h"
#include "platform/sdk/services/local_game_services.h"

namespace td {
namespace {

using namespace td::scenario;
using services::LocalGameServices;
using services::SignInAnswer;

const std::vector<std::string> kWhat = {"signin", "signout"};

CommandOutcome RunServices(const CommandArgs& args, ScenarioContext&) {
    LocalGameServices& local = Engine::Current().Service<LocalGameServices>();
    const std::string& what = kWhat[static_cast<size_t>(args.Choice(0))];
    if (what == "signout") {
        if (!args.rest.empty())
            return CommandOutcome::Mistake("services signout: takes nothing more");
        local.SignOut();
        return {};
    }
    if (args.rest.size() != 1)
        return CommandOutcome::Mistake("services signin: expected succeed, fail or cancel");
    const std::string& how = args.rest[0].text;
    if (how == "succeed")
        local.SetSignInAnswer(SignInAnswer::Succeed);
    else if (how == "fail")
        local.SetSignInAnswer(SignInAnswer::Fail);
    else if (how == "cancel")
        local.SetSignInAnswer(SignInAnswer::Cancel);
    else
        return CommandOutcome::Mistake("services signin: expected succeed, fail or cancel, got " +
                                       how);
    return {};
}

TD_REGISTER_SCENARIO_COMMAND(services, RunServices, arg::Choice("signin or signout", kWhat),
                             arg::Rest("how a sign-in answers"));

}  // namespace
}  // namespace td
