// drift: the Tarmac Drift game on the desktop, and its headless scenario
// runner (`drift scenario ...`) and handling report (`drift handling`).

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "content/handling/handling_report.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/desktop.h"
#include "platform/scenario/runner.h"

namespace {

constexpr const char* kPracticeScene = "Practice";

// The scene the game opens on: the boot scene once the build list has one,
// the practice course until then.
std::string StartScene(const td::app::CommandLine& cl) {
    if (cl.practice) return kPracticeScene;
    if (!cl.desktop.scene.empty()) return cl.desktop.scene;
    const auto& build = td::SceneManager::buildList();
    if (!build.empty() && td::SceneManager::HasScene(build[0])) return build[0];
    return kPracticeScene;
}

}  // namespace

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
        case td::app::CommandLine::Action::RunGame:
            break;
    }
    td::DesktopOptions options = cl.desktop;
    options.scene = StartScene(cl);
    if (!td::SceneManager::HasScene(options.scene)) {
        std::fprintf(stderr, "drift: scene \"%s\" is not built; the built scenes are:",
                     options.scene.c_str());
        for (const std::string& name : td::SceneManager::RegisteredScenes())
            std::fprintf(stderr, " \"%s\"", name.c_str());
        std::fputc('\n', stderr);
        return 2;
    }
    // The desktop layer opens the saved game at options.prefsPath (the
    // default path when empty) and installs it before the first frame.
    return td::RunDesktop(options);
}
