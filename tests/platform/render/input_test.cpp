// The desktop's input path end to end: SDL events through SdlInput into the
// engine and the interface, as the player's keyboard and mouse make them.

#include <SDL2/SDL.h>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/input/sdl_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_ui_controller.h"
#include "render_fixture.h"

namespace td {
namespace {

// Fixture holding a loaded practice scene and an SdlInput of its own. The gas_ and car_ pointers
// are looked up in the scene and not owned, so they must not be used once that scene is gone.
class DesktopInputTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again before the engine is used here.
        if (IsSkipped() || HasFatalFailure()) return;
        if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
        Load("Practice");
        input_ = std::make_unique<SdlInput>();
        // GasOnScreen relies on this size to turn canvas points into window pixels.
        input_->SetWindowSize(kWidth, kHeight);
        gas_ = nullptr;
        // If several controls were of the gas type, the last one listed would be kept.
        for (KVD_UIController* c : KVD_UIController::All())
            if (c->_buttonType == ButtonType::gas) gas_ = c;
        car_ = Object::FindObjectOfType<KVD_CarController>();
        ASSERT_NE(gas_, nullptr);
        ASSERT_NE(car_, nullptr);
    }

    // Pushes the event through SDL's queue, as the window would deliver it.
    void Deliver(SDL_Event event) {
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error. A failed assertion leaves Deliver, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // The queue is drained completely, so events SDL had already queued are handled too, in
        // order, before the frames run.
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_->Handle(e);
        // The tests read the control and the car right after Deliver, so the frames that carry the
        // input to them run here.
        Frames(3);
    }

    SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        // The scancode is looked up from the keycode, so both fields name the same key under the
        // current layout.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        return e;
    }

    SDL_Event Mouse(Vec2 window, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // Event coordinates are whole pixels, so 100.7 is sent as 100.
        e.button.x = static_cast<int>(window.x);
        e.button.y = static_cast<int>(window.y);
        return e;
    }

    // Centre of the gas control in window pixels.
    Vec2 GasOnScreen() const {
        const Rect r = ComputeCanvasRect(*gas_->GetComponent<RectTransform>());
        return input_->mapping().CanvasToWindow(r.center());
    }

    std::unique_ptr<SdlInput> input_;
    KVD_UIController* gas_ = nullptr;
    KVD_CarController* car_ = nullptr;
};

TEST_F(DesktopInputTest, ArrowKeyPressesTheGas) {
    Deliver(Key(SDLK_UP, true));
    EXPECT_GT(car_->gasInput, 0.5f);
    Deliver(Key(SDLK_UP, false));
    EXPECT_EQ(car_->gasInput, 0.0f);
}

TEST_F(DesktopInputTest, MousePressOnTheGasControlHoldsItLikeATouch) {
    const Vec2 at = GasOnScreen();
    Deliver(Mouse(at, true));
    // The first check covers the control itself, the second that its press reached the car.
    EXPECT_TRUE(gas_->pressing);
    EXPECT_GT(car_->gasInput, 0.0f);
    Deliver(Mouse(at, false));
    EXPECT_FALSE(gas_->pressing);
}

TEST_F(DesktopInputTest, MousePressBesideTheControlsPressesNothing) {
    Deliver(Mouse({640, 200}, true));
    // SetUp has already found a gas control, so this loop is not empty.
    for (KVD_UIController* c : KVD_UIController::All()) EXPECT_FALSE(c->pressing);
    Deliver(Mouse({640, 200}, false));
}

}  // namespace
}  // namespace td
