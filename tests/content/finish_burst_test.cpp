// The finish's confetti: shown, it bursts out of the middle, then lies on
// the ground; shown again, it bursts again; the game's slow motion and a
// stopped clock leave it playing.

#include "content/finish_burst.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace td {
namespace {

constexpr int kPieces = 24;
// Well above the ground, so that rising, falling and lying still can be told apart by height.
const Vec3 kAt(10.0f, 6.0f, 20.0f);

// Runs a scene holding one hidden burst and its pieces. The scene callback keeps `this` and fills
// in object and burst, which stay null until it has run, so a Burst must not be moved.
struct Burst {
    Burst() {
        Debug::SetEcho(false);
        SceneManager::RegisterScene("FinishBurstTest", [this](Scene& scene) {
            GameObject& go = scene.CreateObject("FinishParticles");
            go.transform().localPosition = kAt;
            burst = &go.AddComponent<FinishBurst>();
            for (int i = 0; i < kPieces; ++i) scene.CreateObject("Confetti", &go.transform());
            go.SetActive(false);
            object = &go;
        });
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene("FinishBurstTest");
        Seconds(0.1f);
    }
    // Steps whole frames of 1/60 s, so 0.6 s is about 36 of them.
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) engine->RunFrame(1.0f / 60.0f);
    }
    std::unique_ptr<Engine> engine;
    GameObject* object = nullptr;
    FinishBurst* burst = nullptr;
};

// Zero only when each piece sits exactly on kAt.
float Spread(const GameObject& particles) {
    float farthest = 0.0f;
    for (const Transform* piece : particles.transform().children())
        farthest = std::max(farthest, glm::length(piece->position() - kAt));
    return farthest;
}

TEST(FinishBurst, BurstsOutOfTheMiddleAndSettlesOnTheGround) {
    Burst b;
    EXPECT_EQ(Spread(*b.object), 0.0f) << "still while hidden";
    b.object->SetActive(true);
    b.Seconds(0.6f);
    EXPECT_GT(Spread(*b.object), 3.0f);
    int above = 0;
    for (const Transform* piece : b.object->transform().children())
        above += piece->position().y > kAt.y ? 1 : 0;
    EXPECT_GT(above, kPieces / 2) << "thrown upwards first";
    b.Seconds(10.0f);
    for (const Transform* piece : b.object->transform().children())
        EXPECT_NEAR(piece->position().y, 0.05f, 1e-3f) << "lies on the ground";
    const Vec3 settled = b.object->transform().children().front()->position();
    b.Seconds(1.0f);
    // Exact equality on purpose: a settled piece must not creep at all.
    EXPECT_EQ(b.object->transform().children().front()->position(), settled) << "and stays";

    b.object->SetActive(false);
    b.object->SetActive(true);
    b.Seconds(0.3f);
    // A piece left lying from the first burst would still be at 0.05.
    EXPECT_GT(b.object->transform().children().front()->position().y, 1.0f) << "bursts again";
}

TEST(FinishBurst, PlaysOnThroughSlowMotionAndAStoppedGame) {
    Burst b;
    Time::SetTimeScale(0.0f);
    b.object->SetActive(true);
    b.Seconds(0.6f);
    EXPECT_GT(Spread(*b.object), 3.0f);
    // With the scale at zero, only a clock that ignores it can get this far in 0.6 s.
    EXPECT_GT(b.burst->elapsed(), 0.5f);
    // The scale is static and outlives this engine; left at zero it would stop the clock for later
    // tests in the same process.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace td
