/*
 * Starts the game in a window and runs its frame loop until quit, or until a screenshot is
 * written. RunDesktop checks the scene and display first, then opens the window, the saved game,
 * the engine and the renderer, in that order, because later steps read what earlier ones set up.
 * Each pass of the loop takes input, runs one engine frame, optionally measures it to choose the
 * quality, then presents and paces. The sound backend is made on another thread and handed over by
 * the loop once ready.
 */
#include "platform/desktop/desktop.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/desktop/frame_pacer.h"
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

namespace td {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPracticeScene = "Practice";
// Cars are switched to their autopilot by the registered type and method, so
// the desktop layer needs no vehicle header.
constexpr const char* kAutopilotType = "Autopilot";
// Screenshot runs step the game by fixed frames, so "after N seconds" shows
// the same moment on a fast desktop and on a slow software renderer.
constexpr float kScreenshotFrame = 1.0f / 60.0f;

float Seconds(Clock::duration d) {
    return std::chrono::duration<float>(d).count();
}

void TurnOnAutopilots() {
    // Adds up what the CallMethod calls return, so the warning appears both when no component is
    // found and when the calls all yield 0.
    int count = 0;
    for (Component* pilot : Object::FindObjectsOfType(kAutopilotType))
        count += pilot->CallMethod("TurnOn");
    if (count == 0) Debug::LogWarning("autopilot: this scene has no car with an autopilot");
}

// The quality to start at, and whether the first seconds should measure it.
RenderQuality StartQuality(const DesktopOptions& options, bool screenshot, bool& measure) {
    measure = false;
    if (options.quality) return *options.quality;
    if (!options.qualityKey.empty() && PlayerPrefs::HasKey(options.qualityKey)) {
        const std::string saved = PlayerPrefs::GetString(options.qualityKey);
        if (auto q = ParseQuality(saved)) return *q;
        // An unreadable saved value falls through to the case of no saved value: High, measured
        // unless this is a screenshot run.
        Debug::LogWarning("renderer: saved quality \"" + saved + "\" is not low, medium or high");
    }
    measure = !screenshot;
    return RenderQuality::High;
}

bool SceneIsBuilt(const std::string& scene) {
    if (SceneManager::HasScene(scene)) return true;
    std::fprintf(stderr, "drift: scene \"%s\" is not built; the built scenes are:", scene.c_str());
    for (const std::string& name : SceneManager::RegisteredScenes())
        std::fprintf(stderr, " \"%s\"", name.c_str());
    std::fputc('\n', stderr);
    return false;
}

}  // namespace

std::string StartScene(const DesktopOptions& options) {
    // An explicit scene wins even over practice. The name returned may still be unregistered,
    // which is why RunDesktop passes it to SceneIsBuilt.
    if (!options.scene.empty()) return options.scene;
    if (options.practice) return kPracticeScene;
    const auto& build = SceneManager::buildList();
    if (!build.empty() && SceneManager::HasScene(build[0])) return build[0];
    return kPracticeScene;
}

int RunDesktop(const DesktopOptions& options) {
    const auto started = Clock::now();
    const std::string scene = StartScene(options);
    if (!SceneIsBuilt(scene)) return 2;
    if (std::string why = MissingDisplayReason(); !why.empty()) {
        std::fprintf(stderr, "tarmac drift: %s\n", why.c_str());
        return 1;
    }
    WindowSpec spec;
    spec.width = options.width > 0 ? options.width : 1280;
    spec.height = options.height > 0 ? options.height : 720;
    spec.fullscreen = options.fullscreen;
    spec.requireDisplay = true;
    std::string error;
    auto window = GlWindow::Open(spec, error);
    if (!window) {
        std::fprintf(stderr, "tarmac drift: %s\n", error.c_str());
        return 1;
    }

    std::optional<std::filesystem::path> prefsPath;
    if (!options.prefsPath.empty()) prefsPath = options.prefsPath;
    // Has to come before StartQuality, which reads the saved quality through PlayerPrefs.
    PlayerPrefs::Install(OpenPreferenceStore(prefsPath));
    if (options.onSavedGameOpen) options.onSavedGameOpen();

    // Opening the sound device takes about a tenth of a second: it runs beside
    // the start-up, and the game plays silently until it is there.
    std::future<std::unique_ptr<AudioBackend>> sound =
        std::async(std::launch::async, MakeSdlAudioBackend);

    // Locals are destroyed in reverse order, so the engine goes while the window still exists. An
    // early return then waits for the sound thread, as a future from std::async blocks in its
    // destructor.
    Engine engine;
    auto* audio = engine.GetSystem<AudioSystem>();
    auto* render = engine.GetSystem<RenderSystem>();
    if (!render || !render->Attach(error)) {
        std::fprintf(stderr, "tarmac drift: renderer: %s\n", render ? error.c_str() : "not linked");
        return 1;
    }
    SdlInput input;
    const bool screenshot = !options.screenshotPath.empty();
    bool measureQuality = false;
    render->SetQuality(StartQuality(options, screenshot, measureQuality));
    // data() is read as a C string here, so QualityName's text must be null-terminated.
    Debug::Log(std::string("renderer quality ") + QualityName(render->quality()).data() +
               (measureQuality ? " until the first frames are measured" : ""));
    QualityChooser chooser;

    engine.scenes().LoadScene(scene);
    // An empty frame applies the load, so the first drawn frame shows the scene.
    engine.RunFrame(0.0f);
    StorageNotice::Show(PlayerPrefs::StorageProblem());

    float simulated = 0.0f;
    bool firstFrame = true;
    FramePacer pacer(window->refreshRate());
    // Set after the scene has loaded, so the load time doesn't become the first frame's delta.
    auto last = Clock::now();
    while (!engine.quitRequested()) {
        // The zero wait only polls, so the frame isn't held up. get() leaves the future invalid,
        // and valid() then skips this block for good.
        if (sound.valid() && sound.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            std::unique_ptr<AudioBackend> backend = sound.get();
            if (audio) audio->SetBackend(std::move(backend));
        }
        SDL_Event event;
        // Gathered with |=, so the events queued after a quit still reach the input.
        bool quit = false;
        while (SDL_PollEvent(&event)) quit |= input.Handle(event);
        if (quit) break;
        // Rendering uses drawable pixels and input uses window units; the two differ on high-DPI
        // displays.
        const int w = window->drawableWidth(), h = window->drawableHeight();
        input.SetWindowSize(window->windowWidth(), window->windowHeight());
        render->SetViewport(w, h);

        const auto now = Clock::now();
        const float real = Seconds(now - last);
        last = now;
        render->ReportFrameTime(real);
        // The renderer was given the real time above; only the simulation runs on the fixed step.
        const float delta = screenshot ? kScreenshotFrame : real;
        const auto workStart = Clock::now();
        engine.RunFrame(delta);
        if (measureQuality && !chooser.decided()) {
            // The frame's own work, not the wait for the display.
            WaitForGpu();
            // OpenGL may return before the drawing is done, so the clock is read after WaitForGpu.
            // Seconds times 1000 gives milliseconds: 0.012 becomes 12.
            const double ms = Seconds(Clock::now() - workStart) * 1000.0;
            if (auto chosen = chooser.Feed(ms)) {
                render->SetQuality(*chosen);
                if (!options.qualityKey.empty())
                    PlayerPrefs::SetString(options.qualityKey, QualityName(*chosen));
                Debug::Log(std::string("renderer quality ") + QualityName(*chosen).data() +
                           " chosen from the first frames and saved");
            }
        }
        simulated += delta;
        // After the scene's first frame, in which its objects start: a car
        // spawned at start (the game scene's) is there to switch on.
        if (firstFrame && options.autopilot) TurnOnAutopilots();

        // Read before Present, since OpenGL leaves the back buffer undefined after a swap. With
        // screenshotAfter at 0 the first frame qualifies; at 1 it takes about 60.
        if (screenshot && simulated >= options.screenshotAfter) {
            Picture image = ReadFramebuffer(w, h);
            const bool glOk = LogGlErrors("while rendering");
            if (!WritePng(image, options.screenshotPath, error)) {
                std::fprintf(stderr, "tarmac drift: %s\n", error.c_str());
                return 1;
            }
            Debug::Log("screenshot written to " + options.screenshotPath);
            // A GL error makes the run fail with 1 even though the PNG was written.
            return glOk ? 0 : 1;
        }
        window->Present();
        if (!screenshot) {
            // The earlier value is kept to catch the moment the pacer starts capping, so the
            // message is logged once and not each frame.
            const bool wasCapping = pacer.capping();
            std::this_thread::sleep_for(pacer.AfterPresent(Clock::now()));
            if (pacer.capping() && !wasCapping)
                Debug::Log("vsync does not hold here: frames are held to the display's rate");
        }
        if (firstFrame) {
            firstFrame = false;
            LogGlErrors("in the first frame");
            char line[64];
            std::snprintf(line, sizeof line, "first frame after %.0f ms",
                          Seconds(Clock::now() - started) * 1000.0f);
            Debug::Log(line);
        }
    }
    return 0;
}

}  // namespace td
