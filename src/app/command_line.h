#pragma once
// The command line of `drift`: the options of the desktop game, read into
// DesktopOptions, or the `scenario`, `handling` and `levels` subcommands.

#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

namespace td::app {

struct CommandLine {
    enum class Action { RunGame, Scenario, Handling, Levels, Help, Version, Mistake };
    Action action = Action::RunGame;
    DesktopOptions desktop;
    bool practice = false;                  // --practice
    int level = 0;                          // --level N: 1 to 30; 0 when not given
    int menuPage = -1;                      // --menu PAGE: the menu's page index; -1 none
    // --remote-base: the server of the remote configuration in place of the
    // studio's, an http(s) address or a folder that drift serves itself.
    std::string remoteBase;
    std::vector<std::string> scenarioArgs;  // after "scenario"
    std::vector<std::string> handlingArgs;  // after "handling"
    std::vector<std::string> levelsArgs;    // after "levels"
    std::string mistake;                    // Action::Mistake: what was wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kHelpText;

}  // namespace td::app
