#pragma once
// Screen: the display settings the game asks for. Today that is whether it
// runs full screen. The state belongs to the current engine (a new one
// starts windowed); with no engine it reads windowed and writes are dropped.
// The desktop window keeps the mode it was opened in (`--fullscreen`); the
// requests are kept here for the platforms that apply them.

namespace td {

class Screen {
  public:
    Screen() = delete;
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    // How many times the game changed the mode in this run.
    static int modeChanges();
};

}  // namespace td
