/*
 * Opens the window, installs preferences, audio and renderer, loads a scene and then runs frames
 * until a quit is asked for or a screenshot is saved. Each turn of the loop handles events, passes
 * the current sizes on, steps the engine by one delta and presents. Setup failures print to stderr
 * and return 1 before the loop starts.
 */
#include "platform/render/desktop.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/sdl_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/ui/storage_notice.h"
#include "platform/vehicle/autopilot.h"

namespace td {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDefaultScene = "Practice";
// Screenshot runs step the game by fixed frames, so "after N seconds" shows
// the same moment on a fast desktop and on a slow software renderer.
constexpr float kScreenshotFrame = 1.0f / 60.0f;

float Seconds(Clock::duration d) {
    return std::chrono::duration<float>(d).count();
}

// Needs the scene's components to exist already. Finding none only logs a warning, and the run
// goes on.
void TurnOnAutopilots() {
    int count = 0;
    Object::ForEachLiveComponent([&count](Component& c) {
        if (auto* pilot = dynamic_cast<Autopilot*>(&c)) {
            pilot->TurnOn();
            ++count;
        }
        return true;
    });
    if (count == 0) Debug::LogWarning("autopilot: this scene has no car with an autopilot");
}

// glGetError hands back one recorded error per call, so it is read until empty. An error left
// behind would be blamed on a later check.
bool CheckGl(const char* where) {
    bool ok = true;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Debug::LogError(std::string("GL error ") + std::to_string(e) + " " + where);
        ok = false;
    }
    return ok;
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
    const auto started = Clock::now();
    if (std::string why = MissingDisplayReason(); !why.empty()) {
        std::fprintf(stderr, "tarmac drift: %s\n", why.c_str());
        return 1;
    }
    WindowSpec spec;
    // A zero or negative size falls back to 1280 by 720.
    spec.width = options.width > 0 ? options.width : 1280;
    spec.height = options.height > 0 ? options.height : 720;
    spec.fullscreen = options.fullscreen;
    std::string error;
    auto window = GlWindow::Open(spec, error);
    if (!window) {
        std::fprintf(stderr, "tarmac drift: %s\n", error.c_str());
        return 1;
    }

    std::optional<std::filesystem::path> prefsPath;
    if (!options.prefsPath.empty()) prefsPath = options.prefsPath;
    PlayerPrefs::Install(OpenPreferenceStore(prefsPath));

    // Declared after the window, so on every return the engine is destroyed first, while the
    // window still exists.
    Engine engine;
    if (auto* audio = engine.GetSystem<AudioSystem>()) audio->SetBackend(MakeSdlAudioBackend());
    auto* render = engine.GetSystem<RenderSystem>();
    if (!render || !render->Attach(error)) {
        std::fprintf(stderr, "tarmac drift: renderer: %s\n", render ? error.c_str() : "not linked");
        return 1;
    }
    SdlInput input;

    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    if (!SceneManager::HasScene(scene)) {
        std::fprintf(stderr, "tarmac drift: unknown scene \"%s\"\n", scene.c_str());
        return 1;
    }
    engine.scenes().LoadScene(scene);
    // An empty frame applies the load, so the first drawn frame shows the scene.
    engine.RunFrame(0.0f);
    // Both steps follow the empty frame because the autopilot search would find no cars before the
    // load is applied.
    StorageNotice::Show(PlayerPrefs::StorageProblem());
    if (options.autopilot) TurnOnAutopilots();

    const bool screenshot = !options.screenshotPath.empty();
    float simulated = 0.0f;
    bool firstFrame = true;
    // Taken after loading, so the first delta doesn't include the load time.
    auto last = Clock::now();
    while (!engine.quitRequested()) {
        SDL_Event event;
        // The |= still hands the remaining queued events to the input after one of them has asked
        // to quit.
        bool quit = false;
        while (SDL_PollEvent(&event)) quit |= input.Handle(event);
        if (quit) break;
        // Drawable size is in pixels and window size in screen units; they differ on high-density
        // displays. Reading both each turn picks up a resize.
        const int w = window->drawableWidth(), h = window->drawableHeight();
        input.SetWindowSize(window->windowWidth(), window->windowHeight());
        render->SetViewport(w, h);

        const auto now = Clock::now();
        const float real = Seconds(now - last);
        last = now;
        // The measured time is reported even in a screenshot run, where the game itself steps by
        // the fixed frame.
        render->ReportFrameTime(real);
        const float delta = screenshot ? kScreenshotFrame : real;
        engine.RunFrame(delta);
        simulated += delta;

        // A delay of 2 seconds takes about 120 fixed frames, and 0 captures the first. The pixels
        // are read before Present, since a swap leaves the back buffer undefined.
        if (screenshot && simulated >= options.screenshotAfter) {
            Picture image = ReadFramebuffer(w, h);
            const bool glOk = CheckGl("while rendering");
            if (!WritePng(image, options.screenshotPath, error)) {
                std::fprintf(stderr, "tarmac drift: %s\n", error.c_str());
                return 1;
            }
            Debug::Log("screenshot written to " + options.screenshotPath);
            // A GL error makes the exit code 1 even though the picture was written.
            return glOk ? 0 : 1;
        }
        window->Present();
        // The startup time covers everything from entry to the first Present.
        if (firstFrame) {
            firstFrame = false;
            CheckGl("in the first frame");
            char line[64];
            std::snprintf(line, sizeof line, "first frame after %.0f ms",
                          Seconds(Clock::now() - started) * 1000.0f);
            Debug::Log(line);
        }
    }
    return 0;
}

}  // namespace td
