#pragma once
// The desktop game: a window, the engine's frame loop, rendering, input and
// sound. Its start-up (the saved game, the scene to open, the autopilot
// switch) is made here and nowhere else.

#include <functional>
#include <optional>
#include <string>

#include "platform/render/render_quality.h"

namespace td {

struct DesktopOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string scene;      // empty: the boot scene of the build list, else the practice course
    bool practice = false;  // open the practice course whatever the build list says
    std::string screenshotPath;  // non-empty: render, write this PNG and exit
    float screenshotAfter = 0;   // seconds of running before the screenshot
    bool autopilot = false;
    std::string prefsPath;  // empty: the default place of the saved game
    // The renderer's quality: given (--quality), else the one saved under
    // `qualityKey`, else chosen from the frame times of the first seconds
    // and saved there. Screenshots never measure: "high" unless given or saved.
    std::optional<RenderQuality> quality;
    std::string qualityKey;  // empty: nothing saved
    // Runs once the saved game is open, before the start scene loads: the
    // game stores a selection given on the command line there.
    std::function<void()> onSavedGameOpen;
};

// The scene the game opens on: the one asked for, the practice course with
// `practice`, else the boot scene once the build list has one, else the
// practice course.
std::string StartScene(const DesktopOptions& options);

// Runs until the window closes (or the screenshot is written). Returns the
// process exit code: 0 on success, 1 when there is no display or no GL, 2
// when the start scene is not built.
int RunDesktop(const DesktopOptions& options);

}  // namespace td
