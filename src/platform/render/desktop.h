#pragma once
// The desktop game: a window, the engine's frame loop, rendering and input.

#include <string>

namespace td {

struct DesktopOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string scene;           // empty: the practice scene
    std::string screenshotPath;  // non-empty: render, write this PNG and exit
    float screenshotAfter = 0;   // seconds of running before the screenshot
    bool autopilot = false;
    std::string prefsPath;
};

// Runs until the window closes (or the screenshot is written). Returns the
// process exit code: 0 on success, 1 when there is no display or no GL.
int RunDesktop(const DesktopOptions& options);

}  // namespace td
