/*
 * Builds the sound objects of the menu and game scenes: a root with an AudioManager, and under it
 * one child with an AudioSource for each clip. An entry's place in the list is the number callers
 * pass to PlayMusic or PlaySound, so reordering entries changes what they play.
 */
#include "menu/settings/scene_audio.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "menu/settings/audio_manager.h"
#include "menu/settings/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace td {
namespace {

struct Entry {
    std::string_view clip;  // empty: a number the scene does not use
    bool loop;
};

void Fill(Scene& scene, GameObject& parent, std::vector<Ref<GameObject>>& list, const char* kind,
          std::initializer_list<Entry> entries) {
    int number = 0;
    for (const Entry& e : entries) {
        // The number advances before the empty test, so names and indexes stay in step: the game's
        // finish sting is Music2 in slot 2.
        const std::string name = std::string(kind) + std::to_string(number++);
        if (e.clip.empty()) {
            // The empty reference holds the unused number's place; without it later entries would
            // move down by one.
            list.emplace_back();
            continue;
        }
        GameObject& object = scene.CreateObject(name, &parent.transform());
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(e.clip);
        source.loop = e.loop;
        list.emplace_back(object);
    }
}

}  // namespace

AudioManager& BuildMenuAudio(Scene& scene) {
    GameObject& root = scene.CreateObject("AudioManager");
    auto& audio = root.AddComponent<AudioManager>();
    Fill(scene, root, audio.musicArray, "Music",
         {{sounds::kMenuIntro, true}, {sounds::kMenuTheme, true}});
    // The play effect must stay third, as MenuManager asks for it by kPlaySound, 2.
    Fill(scene, root, audio.soundArray, "Sound",
         {{sounds::kButtonTap, false}, {sounds::kPurchase, false}, {sounds::kPlayStart, false}});
    return audio;
}

AudioManager& BuildGameAudio(Scene& scene) {
    GameObject& root = scene.CreateObject("AudioManager");
    auto& audio = root.AddComponent<AudioManager>();
    // Driving music loops, while the finish and result pieces play once.
    Fill(scene, root, audio.musicArray, "Music",
         {{sounds::kDrivingLoop, true},
          {{}, false},
          {sounds::kFinishSting, false},
          {sounds::kResultJingle, false}});
    Fill(scene, root, audio.soundArray, "Sound",
         {{sounds::kStarChime, false}, {sounds::kFlagChime, false}});
    return audio;
}

}  // namespace td
