#pragma once
// The game window with its OpenGL 3.3 core context (through libepoxy, which
// works on both GLX and EGL contexts).

#include <memory>
#include <string>

struct SDL_Window;

namespace td {

struct WindowSpec {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Wait for the display's refresh on Present where the driver allows it;
    // benchmarks turn it off to measure the frame's own cost.
    bool vsync = true;
    std::string title = "Tarmac Drift";
    // The game's window: when the display named cannot be reached, SDL may
    // end on a driver that draws nowhere; refuse that (with the no-display
    // message) unless SDL_VIDEODRIVER asks for it by name.
    bool requireDisplay = false;
};

// Why no display can show a window, or empty when one can. Without DISPLAY or
// WAYLAND_DISPLAY SDL would fall back to its offscreen driver without a word;
// only an explicit SDL_VIDEODRIVER=offscreen asks for that.
std::string MissingDisplayReason();

// Waits until the GPU has done every command given so far: a frame timed
// with it counts the renderer's work, not only the handing of it over.
void WaitForGpu();

// Logs every pending OpenGL error with `where`, clearing them; false when
// there was one.
bool LogGlErrors(const char* where);

class GlWindow {
  public:
    // Initialises SDL video, opens the window and makes its context current.
    // Null with `error` set when any of that fails.
    static std::unique_ptr<GlWindow> Open(const WindowSpec& spec, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    void Present();
    // Pixels of the back buffer (differs from the window size on HiDPI).
    int drawableWidth() const;
    int drawableHeight() const;
    int windowWidth() const;
    int windowHeight() const;
    // The refresh rate of the window's display in Hz; 60 when it is not known.
    double refreshRate() const;
    SDL_Window* sdl() const { return window_; }
    const std::string& driver() const { return driver_; }
    const std::string& glRenderer() const { return renderer_; }

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string renderer_;
};

}  // namespace td
