// drift: the Tarmac Drift game on the desktop, and its headless scenario
// runner (`drift scenario ...`) and handling report (`drift handling`).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "content/handling/handling_report.h"
#include "content/level_runs/level_report.h"
#include "game/data/game_data.h"
#include "game/data/preference_keys.h"
#include "menu/loading/menu_opening.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/desktop.h"
#include "platform/net/local_file_server.h"
#include "platform/net/studio_server.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scenario/runner.h"
#include "platform/sdk/webview/system_browser.h"
#include "platform/sdk/webview/web_view_activity.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    td::app::CommandLine cl = td::app::ParseCommandLine(args);
    switch (cl.action) {
        case td::app::CommandLine::Action::Help:
            std::fputs(td::app::kHelpText, stdout);
            return 0;
        case td::app::CommandLine::Action::Version:
            std::printf("drift %s\n", TD_VERSION);
            return 0;
        case td::app::CommandLine::Action::Mistake:
            std::fprintf(stderr, "drift: %s\n(drift --help lists the options)\n",
                         cl.mistake.c_str());
            return 2;
        case td::app::CommandLine::Action::Scenario:
            return td::scenario::ScenarioMain(cl.scenarioArgs);
        case td::app::CommandLine::Action::Handling:
            return td::handling::HandlingMain(cl.handlingArgs);
        case td::app::CommandLine::Action::Levels:
            return td::levels::LevelsMain(cl.levelsArgs);
        case td::app::CommandLine::Action::RunGame:
            break;
    }
    // In place of the studio's server, before the boot scene reads its addresses.
    std::unique_ptr<td::LocalFileServer> remoteServer;
    if (cl.remoteBase.starts_with("http://") || cl.remoteBase.starts_with("https://")) {
        td::StudioServer::Redirect(cl.remoteBase);
    } else if (!cl.remoteBase.empty()) {
        std::string error;
        remoteServer = td::LocalFileServer::Start(cl.remoteBase, error);
        if (!remoteServer) {
            std::fprintf(stderr, "drift: --remote-base: %s\n", error.c_str());
            return 2;
        }
        td::StudioServer::Redirect(remoteServer->base());
        std::printf("drift: serving %s at %s\n", cl.remoteBase.c_str(),
                    remoteServer->base().c_str());
    }
    td::DesktopOptions options = cl.desktop;
    options.practice = cl.practice;
    options.qualityKey = td::PrefKey("renderQuality").name;
    if (const int level = cl.level; level > 0) {
        options.onSavedGameOpen = [level] {
            td::GameData::SetSelectedLevel(level);
            // Level 1 always runs the tutorial; another level asked for by
            // number is played as it is, without the first-play tutorial.
            if (level > 1) td::PlayerPrefs::SetString(td::GameData::firstTimeTutorial, "false");
        };
    }
    if (const int page = cl.menuPage; page >= 0) {
        options.onSavedGameOpen = [page] {
            td::PlayerPrefs::SetString(td::GameData::firstTimeTutorial, "false");
            td::PlayerPrefs::SetString(td::PrefKey("IsGotWelcomeGift").name, "true");
            td::MenuOpening::requestedPage = page;
        };
    }
    // Pages and store links open in the desktop's browser; sharing copies to its clipboard.
    td::webview::InstallDevice(
        {[](const std::string& url) { return td::webview::SystemBrowser().Open(url); },
         &td::CopyToClipboard});
    // The desktop layer chooses the scene, opens the saved game and switches
    // the autopilot on, before the first frame.
    return td::RunDesktop(options);
}
