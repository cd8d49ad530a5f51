#pragma once
// A real window and GL context for render tests: under Xvfb when a display is
// there, otherwise through SDL's offscreen (EGL) driver; the test is skipped,
// with the reason, when neither gives a context.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"

namespace td {

// Mesa's driver keeps a little memory that only its own globals reach. SDL
// unloads the driver with the last window, and LeakSanitizer then reports
// that memory as leaked by a module it can no longer name. Held loaded for
// the life of the test process, the driver's memory stays reachable.
inline void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name;
            if (name.find("/dri/") != std::string::npos ||
                name.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& name : drivers)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        if (!MissingDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        window_ = GlWindow::Open(spec, error);
        if (!window_) {
            // The run under Xvfb must draw: there a missing window is a fault.
            if (std::getenv("TD_REQUIRE_WINDOW")) FAIL() << "no OpenGL 3.3 window: " << error;
            GTEST_SKIP() << "no OpenGL 3.3 window here (" << error << ")";
        }
        KeepGlDriverLoaded();
        engine_ = std::make_unique<Engine>();
        render_ = engine_->GetSystem<RenderSystem>();
        ASSERT_NE(render_, nullptr) << "the render system is not linked";
        ASSERT_TRUE(render_->Attach(error)) << error;
        render_->SetViewport(kWidth, kHeight);
    }

    void TearDown() override {
        // GL objects go while their context is still alive.
        if (render_) render_->Detach();
        engine_.reset();
        window_.reset();
    }

    void Load(const std::string& scene) {
        engine_->scenes().LoadScene(scene);
        engine_->RunFrame(0.0f);
        ASSERT_EQ(engine_->scenes().activeSceneName(), scene);
    }

    // Runs `frames` frames of 1/60 s and returns the last one as drawn.
    Picture Frames(int frames, int width = kWidth, int height = kHeight) {
        render_->SetViewport(width, height);
        for (int i = 0; i < frames; ++i) engine_->RunFrame(1.0f / 60.0f);
        return ReadFramebuffer(width, height);
    }

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
};

}  // namespace td
