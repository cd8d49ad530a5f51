// The game scene's music and effects by number: the driving loop from the
// level start, the finish sting once the finish is reached, the result
// jingle with the result page; the flag chime for each flag and the star
// chime for a star. Each is the clip of the game's own music.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/game_scene.h"
#include "game/game_manager.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "menu/loading/scene_list.h"
#include "menu/settings/audio_manager.h"
#include "menu/settings/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

// Each test first calls Play, which loads the chosen level into a fresh engine and takes the audio
// manager the helpers read from. Time passes only when Seconds, Until or DriveThrough runs frames
// of a sixtieth of a second, so the tests step from one event to the next and ask which sources
// are playing. Music is checked through PlayingTrack, which demands a single playing track, and
// effects through their own sources.
class GameSceneAudio : public ::testing::Test {
  protected:
    // The preferences are written before the scene loads, so that the level comes up with the
    // chosen number and its objects are found under paths such as "/Level3". The log is cleared
    // first too, so a later search of it covers this run alone.
    void Play(int level) {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetInt("selectedLevel", level);
        PlayerPrefs::SetInt("selectedCar", 1);
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene(kGameScene);
        Seconds(1.0f);
        ASSERT_TRUE(GameManager::_instance);
        audio = GameManager::_instance->audioManager.get();
        ASSERT_NE(audio, nullptr);
        ASSERT_EQ(AudioManager::_instance.get(), audio);
    }
    void Seconds(float s) {
        // The cast drops any part of a frame: 0.2 seconds gives 12 frames, 10 seconds gives 600.
        for (int i = 0, n = static_cast<int>(s * 60.0f); i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Runs frames until `done`, at most `seconds`; whether it came.
    template <typename F>
    bool Until(F done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) {
            if (done()) return true;
            engine->RunFrame(1.0f / 60.0f);
        }
        // A last look after the final frame, so a condition met by that frame still counts, and a
        // limit of zero still tests once.
        return done();
    }
    // Null when the slot is empty or its object has no source; n must lie within the array, as
    // nothing checks it.
    AudioSource* Track(int n) {
        GameObject* g = audio->musicArray[static_cast<size_t>(n)].get();
        return g ? g->GetComponent<AudioSource>() : nullptr;
    }
    AudioSource* Effect(int n) {
        return audio->soundArray[static_cast<size_t>(n)]->GetComponent<AudioSource>();
    }
    // The one music track playing, or -1 (none or several).
    int PlayingTrack() {
        int playing = -1;
        for (int i = 0; i < static_cast<int>(audio->musicArray.size()); ++i)
            if (AudioSource* t = Track(i); t && t->isPlaying()) {
                if (playing != -1) return -1;
                playing = i;
            }
        return playing;
    }
    // Places the car at the trigger's x and z, one unit up, without driving there, then runs 12
    // frames for the contact to be noticed.
    void DriveThrough(const GameObject& trigger) {
        Vec3 at = trigger.transform().position();
        at.y = 1.0f;
        GameManager::_instance->currentPlayer->transform().SetPosition(at);
        Seconds(0.2f);
    }

    std::unique_ptr<Engine> engine;
    // Not owned: it belongs to the loaded scene, and is null until Play sets it.
    AudioManager* audio = nullptr;
};

TEST_F(GameSceneAudio, TheTracksAndEffectsAreTheGamesOwnByNumber) {
    Play(3);
    ASSERT_EQ(audio->musicArray.size(), 4u);
    ASSERT_EQ(audio->soundArray.size(), 2u);
    struct {
        AudioSource* source;
        std::string_view clip;
        bool loop;
    } expected[] = {
        {Track(0), sounds::kDrivingLoop, true},   {Track(2), sounds::kFinishSting, false},
        {Track(3), sounds::kResultJingle, false}, {Effect(0), sounds::kStarChime, false},
        {Effect(1), sounds::kFlagChime, false},
    };
    for (const auto& e : expected) {
        ASSERT_NE(e.source, nullptr);
        EXPECT_EQ(e.source->clipName(), e.clip);
        EXPECT_EQ(e.source->loop, e.loop) << e.clip;
    }
    EXPECT_EQ(Track(1), nullptr) << "track 1 is not used in a level";
}

TEST_F(GameSceneAudio, DrivingLoopThenFinishStingThenResultJingle) {
    Play(3);
    EXPECT_EQ(PlayingTrack(), 0);
    Seconds(10.0f);
    LevelManager& level = *LevelManager::_instance;
    // The checkpoints come before the finish, in the order of the level's list.
    for (const Ref<GameObject>& checkpoint : level.checkPoints) DriveThrough(*checkpoint);
    EXPECT_EQ(PlayingTrack(), 0);
    DriveThrough(*engine->scenes().Find("/Level3/Finish/FinishTrigger"));
    ASSERT_TRUE(GameManager::isLevelComplete);
    EXPECT_EQ(PlayingTrack(), 0) << "the loop plays on through the slow motion";
    // This wait also ends on -1, for silence or two tracks at once, so the next check is what
    // proves that the sting alone is playing.
    ASSERT_TRUE(Until([this] { return PlayingTrack() != 0; }, 4.0f));
    EXPECT_EQ(PlayingTrack(), 2) << "the finish sting, the loop stopped";
    GameObject& result = *KVD_UIDashboardDisplay::_instance->resultPage;
    EXPECT_FALSE(result.activeInHierarchy());
    ASSERT_TRUE(Until([&result] { return result.activeInHierarchy(); }, 6.0f));
    EXPECT_EQ(PlayingTrack(), 3) << "the result jingle with the result page";
    EXPECT_FALSE(Debug::Contains("AudioManager: no"));
}

TEST_F(GameSceneAudio, EachFlagChimesAndTheLastBringsTheStarAndTheSting) {
    Play(4);
    // Past the opening camera and the flag hint, which stops the game until
    // its button closes it.
    KVD_UIDashboardDisplay& dashboard = *KVD_UIDashboardDisplay::_instance;
    ASSERT_TRUE(Until([&] { return dashboard.collectTargetTutorialObj->activeSelf(); }, 20.0f));
    dashboard.ClosePopUp();
    dashboard.collectTargetTutorialObj->SetActive(false);
    Seconds(0.5f);
    for (int flag = 1; flag <= 5; ++flag) {
        DriveThrough(*engine->scenes().Find("/Level4/Flag" + std::to_string(flag)));
        EXPECT_EQ(GameManager::_instance->flagCollectedCount, flag);
        EXPECT_TRUE(Effect(1)->isPlaying()) << "flag " << flag;
        // DriveThrough lasts 0.2 seconds, so a chime restarted on contact stays below 0.25. One
        // left running since the flag before would be near 0.4.
        EXPECT_LT(Effect(1)->time(), 0.25f) << "restarted by flag " << flag;
    }
    EXPECT_TRUE(Effect(0)->isPlaying()) << "the chain's star";
    ASSERT_TRUE(Until([this] { return PlayingTrack() != 0; }, 4.0f));
    EXPECT_EQ(PlayingTrack(), 2);
}

}  // namespace
}  // namespace td
