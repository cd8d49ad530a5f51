// A level's objectives: the targets on the dashboard, the sky, the finish
// kept hidden until every checkpoint is passed, and the three stars.

#include "game/level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_play_fixture.h"
#include "menu/settings/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

using test::LevelPlay;

// The names are looked up as strings, so a member that is renamed or left unregistered fails here
// by name, even where the C++ code that uses it still compiles. The registry's own Check() must
// then come back empty.
TEST(LevelManager, AnswersToItsNamesInTheRegistry) {
    const TypeInfo* type = Registry::Get().Find("LevelManager");
    ASSERT_NE(type, nullptr);
    for (const char* field :
         {"_instance", "totalMinutes", "totalSeconds", "currentLevel", "vehiclePos", "checkPoints",
          "checkPointCount", "finishPoint", "finishParticles", "edgeTutorialArrow", "driftTarget",
          "edgeDriftTarget", "hitTarget", "collectTarget", "currentSkyBox"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method :
         {"SetTarget", "SetSkyBox", "CheckTarget", "CheckHitTarget", "CheckPointTargets"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    const auto problems = Registry::Get().Check();
    // GoogleTest evaluates the streamed part just on failure, so front() is not reached while
    // problems is empty.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(LevelManager, IsTheRunningLevelUntilItIsDestroyed) {
    LevelPlay play;
    EXPECT_EQ(LevelManager::_instance.get(), play.level);
    Object::Destroy(play.level->gameObject());
    play.Run(1);
    // Cleared after the frame that follows the destruction, so the log check below sees just what
    // reading _instance writes. The reference has to turn null without a warning about a destroyed
    // target.
    Debug::Clear();
    EXPECT_EQ(LevelManager::_instance.get(), nullptr);
    EXPECT_FALSE(Debug::Contains("after its target was destroyed")) << "forgotten quietly";
}

TEST(LevelManager, ShowsTheTargetsOfItsKindOfLevelATenthAfterItStarts) {
    struct Case {
        int hitTarget, collectTarget;
        const char* caption;
        const char* target;
        bool hitPanelShown;
    };
    // A target of 0 means the level has no such objective. With hitTarget 0 and collectTarget 5
    // the panel's texts are reused for flags, "0/5" being collected over wanted, and hitObj is
    // hidden. The last case keeps the "HITS" and "-" that the fixture wrote.
    const Case cases[] = {
        {3, 0, "MAX HIT", "3", true},
        {0, 5, "FLAG", "0/5", false},
        {2, 4, "MAX HIT", "2", true},  // a hit limit wins over flags
        {0, 0, "HITS", "-", true},     // neither: the scene's content stays
    };
    for (const Case& c : cases) {
        LevelPlay play;
        play.level->driftTarget = 1500;
        play.level->edgeDriftTarget = 300;
        play.level->hitTarget = c.hitTarget;
        play.level->collectTarget = c.collectTarget;
        // With the frame run by the fixture's constructor this makes two frames, about 0.03 s, so
        // the targets must still be blank. The 0.1 s below adds six more frames and brings the
        // total to about 0.13 s, past the delay.
        play.Run(1);  // started
        EXPECT_FALSE(play.finish->activeSelf()) << "the finish is hidden at start";
        EXPECT_EQ(play.dashboard->driftTargetTxt->text, "");
        play.RunSeconds(0.1f);
        EXPECT_EQ(play.dashboard->driftTargetTxt->text, "1500");
        EXPECT_EQ(play.dashboard->edgeTargetTxt->text, "300");
        EXPECT_EQ(play.dashboard->hitText->text, c.caption)
            << c.hitTarget << "/" << c.collectTarget;
        EXPECT_EQ(play.dashboard->hitTargetTxt->text, c.target);
        EXPECT_EQ(play.dashboard->hitObj->activeSelf(), c.hitPanelShown);
    }
}

TEST(LevelManager, SetsTheSkyFromTheLevelFlowsMaterials) {
    struct Case {
        skyboxes sky;
        const char* material;
    };
    // The level flow's materials come airport, desert, city.
    const Case cases[] = {
        {skyboxes::airport, "first"}, {skyboxes::desert, "second"}, {skyboxes::city, "third"}};
    for (const Case& c : cases) {
        LevelPlay play;
        // None of these names equals the scene's starting "Airport", so a sky taken from the list
        // can be told from an untouched one, even for skyboxes::airport.
        play.gameManager->skyBoxes = {"first", "second", "third"};
        play.level->currentSkyBox = c.sky;
        // Three frames here plus the constructor's one give about 0.07 s, still short of the
        // delay; the six frames of the next call carry it to about 0.17 s.
        play.RunSeconds(0.05f);
        EXPECT_EQ(play.sky->skyMaterial, "Airport") << "not before a tenth of a second";
        play.RunSeconds(0.1f);
        EXPECT_EQ(play.sky->skyMaterial, c.material);
    }
}

TEST(LevelManager, ASkyTheLevelFlowHasNoMaterialForKeepsTheScenesSky) {
    LevelPlay play;
    // With one entry in the list, city, which takes the third, has nothing to pick. The sky must
    // stay as it is and the log must say why, with no read past the end.
    play.gameManager->skyBoxes = {"first"};
    play.level->currentSkyBox = skyboxes::city;
    play.RunSeconds(0.2f);
    EXPECT_EQ(play.sky->skyMaterial, "Airport");
    EXPECT_TRUE(Debug::Contains("no sky material"));
}

TEST(LevelManager, DriftStarsGoByTheCarsTotalsAndCountOnce) {
    struct Case {
        float drift, edge;
        bool star1, star2;
    };
    // Reaching a target exactly is enough: 1000 of 1000 earns the first star, 999 does not. The
    // two totals are judged apart, so 0 and 300 give the second star alone.
    const Case cases[] = {{0, 0, false, false},       {999, 299, false, false},
                          {1000, 0, true, false},     {0, 300, false, true},
                          {1000.5f, 300, true, true}, {5000, 5000, true, true}};
    for (const Case& c : cases) {
        LevelPlay play;
        play.level->driftTarget = 1000;
        play.level->edgeDriftTarget = 300;
        play.car->totalDrift = c.drift;
        play.car->totalEdgeDrift = c.edge;
        // The second call finds the earned stars already shown and must add nothing: for 5000 and
        // 5000 starsCollected ends at 2, not 4.
        play.level->CheckTarget();
        play.level->CheckTarget();
        EXPECT_EQ(play.StarShown(0), c.star1) << c.drift;
        EXPECT_EQ(play.StarShown(1), c.star2) << c.edge;
        EXPECT_FALSE(play.StarShown(2));
        EXPECT_EQ(play.gameManager->starsCollected, c.star1 + c.star2);
    }
}

TEST(LevelManager, AStarInAHiddenGroupCountsAsNotShownAndIsEarnedAgain) {
    LevelPlay play;
    play.level->driftTarget = 10;
    // An edge target far out of reach keeps the second star out of the count, so both awards below
    // come from the drift star.
    play.level->edgeDriftTarget = 1000;
    play.car->totalDrift = 10;
    play.level->CheckTarget();
    EXPECT_EQ(play.gameManager->starsCollected, 1);
    // The star's own active flag stays set, but with its parent off it is no longer active in the
    // hierarchy. The next check takes it as not yet earned and raises the count to 2.
    play.starGroup->SetActive(false);
    play.level->CheckTarget();
    EXPECT_EQ(play.gameManager->starsCollected, 2);
}

TEST(LevelManager, TheHitStarGoesToAFinishWithinTheHitLimit) {
    struct Case {
        int hitTarget, hits;
        bool star;
    };
    // The limit is inclusive: 3 hits of 3 earn the star and 4 lose it. With a limit of 0 there is
    // no star even for a run without hits, although 0 hits would be within 0.
    const Case cases[] = {{3, 0, true}, {3, 3, true},  {3, 4, false},
                          {1, 1, true}, {1, 2, false}, {0, 0, false}};  // 0: not a hit level
    for (const Case& c : cases) {
        LevelPlay play;
        play.level->hitTarget = c.hitTarget;
        play.gameManager->hitCount = c.hits;
        play.level->CheckHitTarget();
        play.level->CheckHitTarget();
        EXPECT_EQ(play.StarShown(2), c.star) << c.hits << " of " << c.hitTarget;
        EXPECT_EQ(play.gameManager->starsCollected, c.star ? 1 : 0);
    }
}

TEST(LevelManager, EachStarPlaysTheScenesFirstSoundWhereTheSceneHasAnAudioManager) {
    PlayerPrefs::Install(nullptr);  // sounds on
    LevelPlay play;
    auto& audio = play.scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    auto& effect = play.scene.CreateObject("StarSound").AddComponent<AudioSource>();
    effect.SetClip(AudioClips::kGameMusic);
    // The star's sound is taken from index 0, so the order of these two push_back calls matters;
    // the second entry has no AudioSource.
    audio.soundArray.push_back(effect.gameObject());
    audio.soundArray.push_back(play.scene.CreateObject("OtherSound"));
    play.Run(1);
    play.level->hitTarget = 1;
    play.level->CheckHitTarget();
    EXPECT_TRUE(play.StarShown(2));
    EXPECT_TRUE(effect.isPlaying());

    // Stopped by hand, so that a sound started by the second check would show up as playing again.
    effect.Stop();
    play.level->CheckHitTarget();  // already shown: no award, no sound
    EXPECT_FALSE(effect.isPlaying());

    Object::Destroy(audio.gameObject());
    play.Run(1);
    // Keeps the edge star out of reach, so the count goes from 1, the hit star, to 2 through the
    // drift star alone.
    play.level->edgeDriftTarget = 1000;
    play.car->totalDrift = 1.0f;
    play.level->CheckTarget();  // without an audio manager the star still comes
    EXPECT_TRUE(play.StarShown(0));
    EXPECT_EQ(play.gameManager->starsCollected, 2);
}

TEST(LevelManager, TheFinishShowsWhenEveryCheckpointIsPassedInAnyOrder) {
    LevelPlay play;
    for (int i = 0; i < 4; ++i)
        play.level->checkPoints.push_back(
            play.scene.CreateObject("CheckPoint" + std::to_string(i)));
    play.Run(1);
    EXPECT_FALSE(play.finish->activeSelf());
    for (int passed = 1; passed <= 3; ++passed) {
        // The call takes no argument: the level counts passes and does not learn which checkpoint
        // was passed, which is why the order cannot matter. It also means that a caller must
        // report each checkpoint once.
        play.level->CheckPointTargets();
        EXPECT_EQ(play.level->checkPointCount, passed);
        EXPECT_FALSE(play.finish->activeSelf()) << passed << " of 4";
    }
    play.level->CheckPointTargets();
    EXPECT_TRUE(play.finish->activeSelf());
    play.RunSeconds(1.0f);
    EXPECT_TRUE(play.finish->activeSelf()) << "once shown it stays";
}

TEST(LevelManager, WithoutCheckpointsTheFinishStaysHidden) {
    LevelPlay play;
    // Without checkpoints the pass count and the list's size are both 0 from the first frame. That
    // equality alone must not reveal the finish; 120 frames give a check made during play time to
    // go wrong.
    play.RunSeconds(2.0f);
    EXPECT_FALSE(play.finish->activeSelf());
}

}  // namespace
}  // namespace td
