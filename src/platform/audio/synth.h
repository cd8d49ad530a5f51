#pragma once
// The game's sounds, generated at start-up instead of shipped as files. Each
// loop is a whole number of cycles of every tone in it, so it repeats without
// a click. Generation is deterministic: the same samples every run.

#include <vector>

#include "platform/audio/audio_clip.h"

namespace td::synth {

inline constexpr int kSampleRate = 22050;

// A one-second idle engine loop; an AudioSource's pitch follows the rpm.
AudioClip MakeEngineLoop();
// Looping tyre squeal for sliding wheels.
AudioClip MakeTyreScreech();
// A short low thump for collisions.
AudioClip MakeImpact();
// An interface click.
AudioClip MakeButtonClick();
// Two short music loops, for the menu and for the race.
AudioClip MakeMenuMusic();
AudioClip MakeGameMusic();

std::vector<AudioClip> MakeGameClips();

}  // namespace td::synth
