/*
 * Gives the settings tests a shared scene, save and audio manager, with helpers to reach its
 * tracks and move time on. SetUp runs no frame, so nothing has started when a test body begins; a
 * test first changes the save or adds objects, then calls Frames or Seconds. A derived fixture
 * must call this SetUp before it uses scene(), which needs the engine made here.
 */
#pragma once
// A scene with an audio manager of three playing-ready music tracks and
// three effects, on an in-memory save.

#include <gtest/gtest.h>

#include <memory>

#include "menu/settings/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace td::testing {

class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
        Scene& scene = engine->scenes().activeScene();
        audio = &scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        for (int i = 0; i < 3; ++i) {
            audio->musicArray.push_back(&Source(scene, "Music").gameObject());
            audio->soundArray.push_back(&Source(scene, "Sound").gameObject());
        }
    }
    static AudioSource& Source(Scene& scene, const char* name) {
        auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(AudioClips::kGameMusic);
        return source;
    }
    AudioSource& music(int n) {
        return *audio->musicArray[static_cast<size_t>(n)]->GetComponent<AudioSource>();
    }
    AudioSource& sound(int n) {
        return *audio->soundArray[static_cast<size_t>(n)]->GetComponent<AudioSource>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 0.4 s gives 24.5, cut to 24 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    Scene& scene() { return engine->scenes().activeScene(); }

    std::unique_ptr<Engine> engine;
    AudioManager* audio = nullptr;
};

}  // namespace td::testing
