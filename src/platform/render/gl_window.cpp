/*
 * Opens an SDL window with a current OpenGL 3.3 core context, and answers for its sizes, refresh
 * rate and driver. Open starts the video subsystem, checks which driver SDL settled on, sets the
 * context attributes, then makes the window and its context, in that order because each step
 * relies on the one before. Once the GlWindow object exists, its destructor undoes whatever was
 * reached; until then Open has to shut the subsystem down itself.
 */
#include "platform/render/gl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/engine/log.h"

namespace td {
namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

std::string MissingDisplayReason() {
    // Only the variables are looked at; whether the named display answers shows when Open starts
    // SDL.
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "offscreen") == 0) return {};
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (run under xvfb-run, or set "
           "SDL_VIDEODRIVER=offscreen to render without a window)";
}

namespace {

bool DrawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string UnreachableDisplayReason() {
    // DISPLAY wins when both are set: with DISPLAY=:99 the message names ":99" even if a Wayland
    // name exists too.
    const char* named = Set("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY";
    const char* value = std::getenv(named);
    return std::string("no display: ") + named + "=" + (value ? value : "") +
           " cannot be reached (run under xvfb-run, or set SDL_VIDEODRIVER=offscreen to render "
           "without a window)";
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSpec& spec, std::string& error) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool askedByName = asked && *asked;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // When a driver was asked for by name, SDL's own error says more than a message about the
        // display.
        error = spec.requireDisplay && !askedByName
                    ? UnreachableDisplayReason()
                    : std::string("SDL video init failed: ") + SDL_GetError();
        return nullptr;
    }
    // Init can succeed on a driver that shows nothing. With SDL_VIDEODRIVER unset and SDL ending
    // on "offscreen" the window is refused; with SDL_VIDEODRIVER=offscreen the names match and it
    // goes on. The whole text must match.
    if (spec.requireDisplay && DrawsNowhere(SDL_GetCurrentVideoDriver()) &&
        !(askedByName && std::strcmp(asked, SDL_GetCurrentVideoDriver()) == 0)) {
        // No GlWindow exists yet to balance the init above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = UnreachableDisplayReason();
        return nullptr;
    }
    // SDL reads these while it creates the window and the context, so they must be set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (spec.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here an early return runs the destructor, which skips a null context or window and
    // quits the video subsystem.
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->window_ = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, spec.width, spec.height, flags);
    if (!w->window_) {
        error = std::string("could not open the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy asks the current context, hence after SDL_GL_MakeCurrent. The version is major times
    // ten plus minor, so 3.3 gives 33.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    // Vsync where the driver allows it; offscreen and Xvfb refuse, which is fine.
    SDL_GL_SetSwapInterval(spec.vsync ? 1 : 0);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which a std::string cannot be built from.
    w->renderer_ = renderer ? renderer : "";
    Debug::Log("window " + std::to_string(spec.width) + "x" + std::to_string(spec.height) + " on " +
               w->driver_ + ", GL renderer " + w->renderer_);
    return w;
}

void WaitForGpu() {
    glFinish();
}

bool LogGlErrors(const char* where) {
    bool ok = true;
    // GL can hold several error flags at once and each call returns and clears just one, so this
    // reads until none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Debug::LogError(std::string("GL error ") + std::to_string(e) + " " + where);
        ok = false;
    }
    return ok;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for, and the subsystem last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}
int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}
int GlWindow::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}
double GlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when the display does not state one, and a negative index when the
    // display is not found; both end at 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

int GlWindow::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

}  // namespace td
