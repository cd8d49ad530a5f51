#pragma once
// GameServicesOverlay: how the local game services look in the window, over
// whatever page is up: the sign-in card while a sign-in runs (its Cancel
// button and Escape cancel it), the leaderboard screen, the achievements
// screen, and a banner at the top edge for a sign-in or an unlocked
// achievement. Each screen closes with its close button, Escape or the pad's
// B, and its buttons take the keys and the pad through a FocusNavigator; the
// tab button at the foot of each screen switches to the other one.
//
// It sits on a canvas of its own above every page, popup and ad, and makes
// itself the presenter of this engine's LocalGameServices.

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Image;
class Scene;
class Text;

namespace services {

class GameServicesOverlay : public Component {
  public:
    static constexpr int kCanvasOrder = 950;
    static constexpr float kBannerSeconds = 2.5f;

    Ref<GameObject> signInPage, leaderboardPage, achievementsPage, banner;
    Ref<Text> signInText, leaderboardTitle, bannerText;

    // The rows the builder laid out, written when a screen opens.
    struct BoardRow {
        Ref<GameObject> row;
        Ref<Image> back;
        Ref<Text> rank, name, score;
    };
    struct AchievementLine {
        Ref<GameObject> row;
        Ref<Image> icon;
        Ref<Text> name, description, state;
    };
    std::array<BoardRow, 8> boardRows;
    std::array<AchievementLine, 6> achievementLines;

    void Awake() override;
    void Update() override;

    void ShowSignIn(const std::string& player);
    void HideSignIn();
    void ShowLeaderboard(const std::string& leaderboardId);
    void ShowAchievements();
    void ShowBanner(const std::string& text);

    // ---- the buttons ----
    void CloseScreens();
    void CancelSignIn();
    void OpenLeaderboard();   // the tab on the achievements screen
    void OpenAchievements();  // the tab on the leaderboard screen

    bool leaderboardShowing() const;
    bool achievementsShowing() const;
    bool signInShowing() const;

  private:
    float bannerLeft_ = 0;
};

// Builds the overlay on its canvas object ("GameServicesCanvas").
GameServicesOverlay& AddGameServicesOverlay(Scene& scene);

}  // namespace services
}  // namespace td
