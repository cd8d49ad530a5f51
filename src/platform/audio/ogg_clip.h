#pragma once
// Ogg Vorbis clips. A file is judged whole before it is used: every Ogg page
// in place up to the last byte, the last page ending the stream within an
// hour, Vorbis headers that open. A file that is not Ogg, is cut short or is damaged is
// refused with an error in the log and the caller carries on without it.
// Samples are mixed down to mono (AudioClip plays mono).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace td {

struct OggInfo {
    int sampleRate = 0;
    int channels = 0;
    long frames = 0;  // samples per channel, from the last page
};

// The stream's format and length, or the reason it cannot be played.
std::optional<OggInfo> ProbeOgg(std::span<const unsigned char> bytes, std::string& error);

// The whole stream as mono samples in -1..1, or the reason it failed.
std::optional<std::vector<float>> DecodeOggMono(std::span<const unsigned char> bytes,
                                                std::string& error);

// A clip decoded now. Logs an error naming the clip and returns nothing on
// failure.
std::optional<AudioClip> LoadOggClip(std::string name, std::span<const unsigned char> bytes);

// A clip judged now and decoded on its first RequestSamples(), off the main
// thread; `bytes` must outlive the clip (files built into the program).
std::optional<AudioClip> LazyOggClip(std::string name, std::span<const unsigned char> bytes);

}  // namespace td
