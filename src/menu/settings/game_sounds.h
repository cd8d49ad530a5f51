#pragma once
// The names of the game's music and effects in the clip library: the Ogg
// files of data/audio/, rendered from the note data of scripts/music/ by
// `make music`, built into the program and decoded when first played.

#include <string_view>

namespace td::sounds {

// Music. The three loops repeat without a seam.
inline constexpr std::string_view kMenuIntro = "MenuIntro";      // 16 s loop, calm
inline constexpr std::string_view kMenuTheme = "MenuTheme";      // 32 s loop
inline constexpr std::string_view kDrivingLoop = "DrivingLoop";  // 27.4 s loop
inline constexpr std::string_view kFinishSting = "FinishSting";  // fanfare at the finish
inline constexpr std::string_view kResultJingle = "ResultJingle";

// Effects.
inline constexpr std::string_view kStarChime = "StarChime";
inline constexpr std::string_view kFlagChime = "FlagChime";
inline constexpr std::string_view kPurchase = "Purchase";
inline constexpr std::string_view kPlayStart = "PlayStart";  // a level started, fuel spent
inline constexpr std::string_view kButtonTap = "ButtonTap";

}  // namespace td::sounds
