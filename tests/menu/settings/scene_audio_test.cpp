// The numbered tracks and effects of the menu's and the game scene's audio
// managers: each number the clip the menu and the level flow ask for.

#include "menu/settings/scene_audio.h"

#include <string_view>
#include <vector>

#include "menu/settings/game_sounds.h"
#include "settings_fixture.h"

namespace td {
namespace {

// What one number in a manager's list should hold.
struct Entry {
    std::string_view clip;  // empty: no track at that number
    bool loop;
};

// A track's number is its index in the list, so the order of the expected entries matters as much
// as their content. The size is checked first, which keeps list[i] in range. A failed ASSERT here
// leaves only this helper; the calling test goes on.
void ExpectEntries(const std::vector<Ref<GameObject>>& list, const std::vector<Entry>& expected,
                   const char* kind) {
    ASSERT_EQ(list.size(), expected.size()) << kind;
    for (size_t i = 0; i < expected.size(); ++i) {
        GameObject* object = list[i].get();
        // An unused number is a null entry rather than a missing one, so the tracks after it keep
        // their numbers.
        if (expected[i].clip.empty()) {
            EXPECT_EQ(object, nullptr) << kind << " " << i;
            continue;
        }
        ASSERT_NE(object, nullptr) << kind << " " << i;
        const AudioSource* source = object->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << kind << " " << i;
        EXPECT_EQ(source->clipName(), expected[i].clip) << kind << " " << i;
        EXPECT_EQ(source->loop, expected[i].loop) << kind << " " << i;
        EXPECT_FALSE(source->playOnAwake) << "only the manager starts music";
    }
}

class SceneAudio : public testing::SettingsFixture {};

TEST_F(SceneAudio, TheMenuNumbersItsIntroThemeAndEffects) {
    AudioManager& menu = BuildMenuAudio(scene());
    ExpectEntries(menu.musicArray, {{sounds::kMenuIntro, true}, {sounds::kMenuTheme, true}},
                  "music");
    ExpectEntries(
        menu.soundArray,
        {{sounds::kButtonTap, false}, {sounds::kPurchase, false}, {sounds::kPlayStart, false}},
        "effect");
    // The fixture has already put a manager in this scene, so two of them start in this frame and
    // the one built here has to end up as the shared instance.
    Frames(1);
    EXPECT_EQ(AudioManager::_instance.get(), &menu) << "the newest started manager";
    menu.PlayMusic(0);
    menu.PlaySound(2);
    EXPECT_TRUE(menu.musicArray[0]->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(menu.soundArray[2]->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SceneAudio, TheGameNumbersItsLoopStingJingleAndChimes) {
    // Number 1 is a gap in the game's music: the sting stays at 2 and the jingle at 3.
    AudioManager& game = BuildGameAudio(scene());
    ExpectEntries(game.musicArray,
                  {{sounds::kDrivingLoop, true},
                   {{}, false},
                   {sounds::kFinishSting, false},
                   {sounds::kResultJingle, false}},
                  "music");
    ExpectEntries(game.soundArray, {{sounds::kStarChime, false}, {sounds::kFlagChime, false}},
                  "effect");
    Frames(1);
    game.PlayMusic(1);  // the unused number plays nothing and breaks nothing
    game.PlayMusic(0);
    // Stopping has to step over the null entry at 1 as well, not just stop the loop at 0.
    game.StopAllMusic();
    EXPECT_FALSE(game.musicArray[0]->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace td
