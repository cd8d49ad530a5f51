#pragma once
// The studio framework's objects of the boot scene: the facade (AdManager),
// the reward dispatch (CallbacksController), the remote configuration
// (XMLReader), the notification controller, the play-services controller
// with the game services' screens, and the coins popup on a canvas
// of its own above the game's pages. Each root carries DontDestroyOnLoad, so
// they live for the whole run once the scene has loaded.

namespace td {

class Scene;

// Coins the popup's watch-another-video button pays, and the welcome gift.
inline constexpr int kRewardToWatchAnotherVideo = 100;
inline constexpr int kWelcomeGiftReward = 500;
// Coins for rating and for sharing until the remote configuration says otherwise.
inline constexpr int kRateCoins = 50;
inline constexpr int kShareCoins = 50;
// The facade's settings until the remote configuration replaces them.
inline constexpr const char* kRateDesc = "Enjoying Tarmac Drift? Rate it and get coins!";
inline constexpr const char* kShareDesc = "Share Tarmac Drift with your friends and get coins!";
inline constexpr float kLcAdDelay = 1.5f;
inline constexpr float kLfAdDelay = 1.5f;
inline constexpr float kPreLfAdDelay = 1.0f;
inline constexpr float kLsAdDelay = 1.0f;
inline constexpr const char* kStudioGamesPage = "https://corvane.example/games";
// The framework canvas draws above every page of the game.
inline constexpr int kFrameworkCanvasOrder = 900;

void AddFrameworkObjects(Scene& scene);

}  // namespace td
