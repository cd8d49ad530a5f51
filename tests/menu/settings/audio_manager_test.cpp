// The scene's music and sound player: tracks by number, the saved music and
// sound switches.

#include "menu/settings/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

// Each test gets its own engine and a manager with three music and three sound tracks, numbered 0
// to 2. The manager pointer is borrowed from the scene and is good only while its object lives.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
        Scene& scene = engine->scenes().activeScene();
        manager = &scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        for (int i = 0; i < 3; ++i) {
            manager->musicArray.push_back(&Track(scene, "Music").gameObject());
            manager->soundArray.push_back(&Track(scene, "Sound").gameObject());
        }
        // The manager becomes the shared instance when it starts, so one frame has to run before a
        // test reads _instance.
        engine->RunFrame(1.0f / 60.0f);
    }
    // Every track uses the same clip, so tests tell tracks apart by each source's own state, not
    // by what it plays.
    static AudioSource& Track(Scene& scene, const char* name) {
        auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(AudioClips::kGameMusic);
        return source;
    }
    AudioSource& music(int n) {
        return *manager->musicArray[static_cast<size_t>(n)]->GetComponent<AudioSource>();
    }
    AudioSource& sound(int n) {
        return *manager->soundArray[static_cast<size_t>(n)]->GetComponent<AudioSource>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }

    std::unique_ptr<Engine> engine;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, IsTheScenesOnceStarted) {
    EXPECT_EQ(AudioManager::_instance.get(), manager);
    Object::Destroy(manager->gameObject());
    // The shared instance is read again only after a frame, which lets the destruction run its
    // course.
    Frames(1);
    EXPECT_EQ(AudioManager::_instance.get(), nullptr);
}

TEST_F(AudioManagerTest, MusicPlaysFromTheStartOnlyWhenNotAlreadyPlaying) {
    manager->PlayMusic(0);
    ASSERT_TRUE(music(0).isPlaying());
    // Thirty frames of 1/60 s are half a second of play, so the position is above zero and a
    // restart would show as a drop to 0.
    Frames(30);
    const float played = music(0).time();
    EXPECT_GT(played, 0.0f);
    manager->PlayMusic(0);  // already playing: not restarted
    EXPECT_EQ(music(0).time(), played);

    manager->PlayMusic(2);
    manager->StopAllMusic();
    EXPECT_FALSE(music(0).isPlaying());
    EXPECT_FALSE(music(2).isPlaying());
}

TEST_F(AudioManagerTest, MusicOffLeavesTracksAsTheyAre) {
    manager->PlayMusic(1);
    // The value 1 means off. It is written straight to the save after track 1 has started, so the
    // manager has to look at the saved key on each call.
    PlayerPrefs::SetInt("musicKey", 1);
    manager->StopAllMusic();  // music off: the playing track plays on
    EXPECT_TRUE(music(1).isPlaying());
    manager->PlayMusic(0);
    EXPECT_FALSE(music(0).isPlaying());
    // Muting depends on the switch too: with the key at 1 the volume stays 1.0, and with it back
    // at 0 the same call brings it down to 0.0.
    manager->MuteAllMusic();
    EXPECT_EQ(music(1).volume, 1.0f);

    PlayerPrefs::SetInt("musicKey", 0);
    manager->MuteAllMusic();
    EXPECT_EQ(music(1).volume, 0.0f);
    manager->UnMuteAllMusic();
    EXPECT_EQ(music(1).volume, 1.0f);
}

TEST_F(AudioManagerTest, SoundsRestartAndFollowTheSoundSwitch) {
    manager->PlaySound(0);
    Frames(30);
    ASSERT_GT(sound(0).time(), 0.0f);
    // Unlike music, an effect that is already playing starts over. No frame runs before the check,
    // so its position is exactly 0.
    manager->PlaySound(0);
    EXPECT_EQ(sound(0).time(), 0.0f);

    manager->SetSoundKey(1);
    EXPECT_EQ(PlayerPrefs::GetInt("soundKey"), 1);
    manager->PlaySound(1);
    EXPECT_FALSE(sound(1).isPlaying());
}

TEST_F(AudioManagerTest, ANumberBeyondTheListsPlaysNothing) {
    // The lists hold numbers 0 to 2, so 3 is the first one past the end and -1 the first one
    // below.
    manager->PlayMusic(3);
    manager->PlayMusic(-1);
    manager->PlaySound(7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(music(i).isPlaying());
        EXPECT_FALSE(sound(i).isPlaying());
    }
    manager->soundArray.clear();
    manager->PlaySound(0);  // an empty effect list is skipped quietly
}

}  // namespace
}  // namespace td
