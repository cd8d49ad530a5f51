/*
 * Drives audio sources through the audio system and reads the result from the source's own state
 * and from the voices last submitted to the backend. Most tests step the system by hand in tenths
 * of a second on a one-second clip without samples; one lets the engine's frames do it. The step
 * in which a source starts leaves it at time 0, so tests take one step before they measure. The
 * last test submits voices straight to the SDL backend.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

class AudioTest : public ::testing::Test {
  protected:
    // The engine is declared before the pointer, so it is already built when its audio system is
    // fetched here.
    AudioTest() : audio(engine.GetSystem<AudioSystem>()) {}

    AudioSource& Source(bool loop) {
        GameObject& o = engine.scenes().activeScene().CreateObject("Speaker");
        auto& s = o.AddComponent<AudioSource>();
        // The source only points at the fixture's clip and does not own it.
        s.clip = &clip;
        s.loop = loop;
        return s;
    }
    void Play(float seconds, float step = 0.1f) {
        // The small margin keeps rounding in the summed steps from adding one more: 0.9 s must be
        // nine steps, not ten.
        for (float t = 0; t < seconds - 1e-6f; t += step) audio->Step(step);
    }
    // The cast is valid only while the engine under test runs on the null backend, which remembers
    // the voices it was last given.
    const NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(audio->backend()); }

    Engine engine;
    AudioSystem* audio;
    AudioClip clip{"Beep", 1.0f};  // known by length only, as headless runs play
};

TEST_F(AudioTest, ANonLoopingSourceStopsWhenItsClipEnds) {
    ASSERT_NE(audio, nullptr);
    AudioSource& s = Source(false);
    s.Play();
    audio->Step(0.1f);  // the frame it started in: begins at 0
    EXPECT_TRUE(s.isPlaying());
    Play(0.9f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.9f, 1e-4f);
    // This passes the end of the clip, 0.9 + 0.2 > 1, so the source stops and no voice is
    // submitted for it.
    Play(0.2f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(backend().lastVoices().empty());
}

TEST_F(AudioTest, ALoopingSourcePlaysOnAndWraps) {
    AudioSource& s = Source(true);
    s.Play();
    audio->Step(0.1f);
    Play(2.5f);
    EXPECT_TRUE(s.isPlaying());
    // 2.5 s on a clip of 1 s is two full rounds and a half.
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    ASSERT_EQ(backend().lastVoices().size(), 1u);
    EXPECT_EQ(backend().lastVoices()[0].clip, &clip);
}

TEST_F(AudioTest, PitchSpeedsPlaybackAndPauseHoldsIt) {
    AudioSource& s = Source(false);
    s.pitch = 2.0f;
    s.Play();
    audio->Step(0.1f);
    Play(0.3f);
    // Position advances by pitch times elapsed time: 0.3 s at pitch 2 is 0.6 s of the clip.
    EXPECT_NEAR(s.time(), 0.6f, 1e-4f);
    s.Pause();
    Play(1.0f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.6f, 1e-4f);
    s.UnPause();
    Play(0.3f);
    EXPECT_FALSE(s.isPlaying());  // 0.6 + 0.6 > 1 s: over
}

TEST_F(AudioTest, TheListenerVolumeScalesEverySource) {
    AudioSource& s = Source(true);
    s.volume = 0.5f;
    s.Play();
    AudioListener::SetVolume(0.4f);
    audio->Step(0.1f);
    // Gain is the product of both volumes, 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(backend().lastVoices().at(0).gain, 0.2f, 1e-5f);
    AudioListener::SetVolume(0.0f);  // the pause page: silent but still playing
    audio->Step(0.1f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(backend().lastVoices().at(0).gain, 0.0f);
    AudioListener::SetVolume(1.0f);
    s.mute = true;
    audio->Step(0.1f);
    // A muted source still submits its voice, only with no gain, so it keeps its place in the
    // clip.
    EXPECT_EQ(backend().lastVoices().at(0).gain, 0.0f);
}

TEST_F(AudioTest, PlayRestartsAndStopRewinds) {
    AudioSource& s = Source(true);
    s.Play();
    audio->Step(0.1f);
    Play(0.5f);
    s.Play();  // an effect played again starts over
    audio->Step(0.1f);
    EXPECT_EQ(s.time(), 0.0f);
    // The restart flag tells the backend to begin the clip again rather than carry on with the
    // same voice.
    EXPECT_TRUE(backend().lastVoices().at(0).restart);
    s.Stop();
    // Stopping takes effect at once, with no step in between.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, HiddenSourcesStopAndDoNotStart) {
    AudioSource& s = Source(true);
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Cleared so that the message found below can only come from the refused Play.
    Debug::Clear();
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Debug::Contains("disabled AudioSource"));

    // The flag is set long after the object first woke, yet still counts: it is honoured each time
    // the source is enabled.
    s.playOnAwake = true;
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, TheEngineAdvancesSourcesEveryFrame) {
    AudioSource& s = Source(false);
    s.Play();
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(s.isPlaying());
    // The first of the 30 frames starts the clip at 0, so only 29 move it on.
    EXPECT_NEAR(s.time(), 29.0f / 60.0f, 1e-3f);
    // 70 frames in all advance it by 69/60 s, past the end of the clip.
    for (int i = 0; i < 40; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ClipsAreFoundByName) {
    AudioSource& s = Source(false);
    s.SetClip(AudioClips::kButtonClick);
    EXPECT_EQ(s.clipName(), "ButtonClick");
    Debug::Clear();
    // An unknown name is logged and leaves the current clip in place.
    s.SetClip("NoSuchClip");
    EXPECT_EQ(s.clipName(), "ButtonClick");
    EXPECT_TRUE(Debug::Contains("NoSuchClip"));
}

TEST(SdlAudioBackend, PlaysGeneratedClipsOnTheDummyDriverWithoutFailing) {
    // Must be set before the backend is made; the dummy driver needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioClips::Get().LoadBuiltIn();
    auto backend = MakeSdlAudioBackend();
    EXPECT_STREQ(backend->name(), "sdl:dummy");
    AudioVoice v;
    v.id = 1;
    v.clip = AudioClips::Get().Find(AudioClips::kEngineLoop);
    v.loop = true;
    v.restart = true;
    v.pitch = 1.5f;
    backend->Submit({v});
    // The same voice id without the flag means playing on; the empty list after it means the voice
    // has ended.
    v.restart = false;
    backend->Submit({v});
    backend->Submit({});
}

}  // namespace
}  // namespace td
