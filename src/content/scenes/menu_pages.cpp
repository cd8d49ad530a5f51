/*
 * Builds each page as an inactive object stretched over the canvas, fills it with panels, texts
 * and buttons, and returns its root for the scene builder to keep. Buttons reach the menu manager
 * through a method name given as a string. While building, the page functions also store
 * references in the manager, such as the tutorial panel, the coin number and the fuel display, so
 * the manager must exist first. Each page names one button as its focus default, which takes
 * effect only if the canvas already has its navigator.
 */
#include "content/scenes/menu_pages.h"

// The intro, first-time tutorial, main menu, settings and level-selection
// pages of the menu scene.

#include <algorithm>
#include <string>

#include "fuel/fuel_pages.h"
#include "fuel/total_energy.h"
#include "game/data/game_data.h"
#include "menu/level_selection_content_pos.h"
#include "menu/level_strip_scroll.h"
#include "menu/load_current_level.h"
#include "menu/menu_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::menu_pages {

using ui::AddElement;
using ui::AddImage;
using ui::AddText;
using ui::At;
using ui::Centered;
using ui::Stretch;

// The label is a child stretched over the button, so it follows whatever size is given. `method`
// is plain text that the compiler can't check: renaming a handler means changing the strings
// passed here too.
Button& CaptionButton(Scene& scene, const char* name, GameObject& parent, Vec2 at, Vec2 size,
                      Color color, const char* caption, Component& target, const char* method,
                      int textSize) {
    Button& button =
        ui::AddPanelButton(scene, name, parent, Centered(at, size), ui::ButtonFace(color));
    button.onClick.AddBinding(target, method);
    AddText(scene, "Label", button.gameObject(), Stretch(), caption, textSize, kWhite, true);
    return button;
}

// The number reads "0" until the holder of the returned text writes a balance. In the 240-wide box
// the icon covers x -108 to -64 and the text -56 to 104, so a long number has 160 units before it
// leaves its area.
Text& CoinsLabel(Scene& scene, GameObject& parent, Vec2 anchor, Vec2 at) {
    GameObject& box =
        ui::AddPanel(scene, "Coins", parent, At(anchor, at, {240, 64}), ui::Pill(kBar))
            .gameObject();
    ui::AddIcon(scene, "CoinIcon", box, Centered({-86, 0}, {44, 44}), IconKind::Coin, kGold);
    return AddText(scene, "TotalCoins", box, Centered({24, 0}, {160, 56}), "0", 32, kWhite, true,
                   TextAnchor::MiddleLeft);
}

void FocusFirst(GameObject& canvas, Button& button) {
    // Without a navigator on the canvas this silently does nothing, so the navigator must be added
    // before the pages are built.
    if (auto* navigator = canvas.GetComponent<FocusNavigator>()) navigator->AddDefault(button);
}

namespace {

// Shifts the whole row of level buttons. With the content at -S * spacing, level S has its centre
// at (S - 1) * spacing - S * spacing - 70, which is one spacing left of -70; level S + 1 lands on
// -70 itself.
constexpr float kFirstButtonX = -70.0f;

// Switched off at once, so the pages can share one canvas without showing on top of each other
// while they are built.
GameObject& Page(Scene& scene, const char* name, GameObject& canvas) {
    GameObject& page = AddElement(scene, name, canvas, Stretch());
    page.SetActive(false);
    return page;
}

// The bar is 100 high with its centre 50 below the top edge, so it fills the top of the page. The
// stripe covers -48 to -44 from the bar's centre, just inside its lower edge at -50.
GameObject& TitleBar(Scene& scene, GameObject& page, const char* title) {
    GameObject& bar =
        AddImage(scene, "TitleBar", page, At({0.5f, 1.0f}, {0, -50}, {1280, 100}), kBar)
            .gameObject();
    AddText(scene, "Title", bar, Centered({0, 0}, {700, 80}), title, 48, kWhite, true);
    AddImage(scene, "Stripe", bar, Centered({0, -46}, {1280, 4}), kAccent);
    return bar;
}

// One level button: its number, three star marks, the lock.
Button& LevelButton(Scene& scene, GameObject& content, int level) {
    // Levels count from 1 but the row starts at 0: level 1 sits at x 0, level 4 at three spacings.
    const float x = LevelSelectionContentPos::kButtonSpacing * static_cast<float>(level - 1);
    Button& button = ui::AddPanelButton(scene, "Level" + LoadCurrentLevel::LevelLabel(level),
                                        content, Centered({x, 0}, {300, 340}), ui::Card(kPanel));
    GameObject& object = button.gameObject();
    object.SetActive(false);  // wakes with its fields set
    LoadCurrentLevel& load = object.AddComponent<LoadCurrentLevel>();
    button.onClick.AddBinding(load, "LoadLevel");
    load.currentLevel = level;
    // Levels 3, 6, 9 and so on are desert, the rest airport. The edge colour and the caption below
    // read this field, so it must be set before them.
    load.levelTheme = level % 3 == 0 ? themes::desert : themes::airport;
    ui::AddPanel(scene, "Edge", object, Centered({0, 140}, {260, 36}),
                 ui::Pill(load.levelTheme == themes::desert ? kAccent : kBlue));
    AddText(scene, "Theme", object, Centered({0, 140}, {260, 36}),
            load.levelTheme == themes::desert ? "DESERT" : "AIRPORT", 22, kWhite, true);
    load.levelNumTxt =
        AddText(scene, "LevelNumTxt", object, Centered({0, 30}, {260, 140}), "", 110, kWhite, true);
    // Stars sit at x -80, 0 and 80, each a gold one over a grey empty one at the same spot, so
    // hiding a gold star uncovers the grey. `load.stars` is filled from left to right.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-80.0f + 80.0f * static_cast<float>(i), -100.0f};
        ui::AddIcon(scene, "StarSlot" + std::to_string(i + 1), object, Centered(at, {64, 64}),
                    IconKind::StarEmpty, kGrey);
        load.stars.push_back(ui::AddIcon(scene, "Star" + std::to_string(i + 1), object,
                                         Centered(at, {64, 64}), IconKind::Star, kGold)
                                 .gameObject());
    }
    load.lockImg = ui::AddIcon(scene, "LockImg", object, Centered({105, 100}, {64, 64}),
                               IconKind::Lock, kWhite);
    // Must stay after the last field is set: the number text, the three stars and the lock are all
    // in place by now.
    object.SetActive(true);
    return button;
}

}  // namespace

GameObject& BuildIntroPage(Scene& scene, GameObject& canvas, MenuManager& menu) {
    GameObject& page = Page(scene, "IntroPage", canvas);
    // Stretched over the page, so the press isn't tied to a small target; its translucent dark
    // face also dims the scene behind the title.
    Button& press =
        ui::AddButton(scene, "PressToContinue", page, Stretch(), Color(0.02f, 0.03f, 0.06f, 0.35f));
    press.onClick.AddBinding(menu, "ShowMenu");
    FocusFirst(canvas, press);
    AddText(scene, "Title", page, Centered({0, 150}, {1000, 120}), "TARMAC DRIFT", 96, kWhite,
            true);
    AddImage(scene, "Stripe", page, Centered({0, 80}, {420, 6}), kAccent);
    AddText(scene, "Press", page, Centered({0, -230}, {800, 60}), "PRESS TO CONTINUE", 36, kGold,
            true);
    return page;
}

GameObject& BuildTutorialPage(Scene& scene, GameObject& canvas, MenuManager& menu) {
    GameObject& page = Page(scene, "TutorialPage", canvas);
    AddImage(scene, "Shade", page, Stretch(), Color(0.02f, 0.03f, 0.06f, 0.45f));
    AddText(scene, "Title", page, Centered({0, 250}, {1000, 90}), "WELCOME, DRIVER", 64, kWhite,
            true);
    GameObject& content = ui::AddPanel(scene, "TutorialContent", page,
                                       Centered({0, -40}, {760, 380}), ui::Card(kPanel))
                              .gameObject();
    // Hidden separately from the page, so showing the page alone brings up just the shade and the
    // title. The manager gets the panel below in order to switch it on.
    content.SetActive(false);
    AddText(scene, "Lesson", content, Centered({0, 100}, {680, 140}),
            "Your first drive is a short lesson:\ngas, steering, handbrake and your first drift.",
            30, kWhite);
    AddText(scene, "Free", content, Centered({0, 10}, {680, 40}), "No fuel needed.", 26, kDim);
    FocusFirst(canvas, CaptionButton(scene, "StartTutorialBtn", content, {0, -110}, {420, 96},
                                     kGreen, "START TUTORIAL", menu, "LoadTutorialGame", 36));
    menu.tutorialContent = content;
    return page;
}

GameObject& BuildMainMenuPage(Scene& scene, GameObject& canvas, MenuManager& menu) {
    GameObject& page = Page(scene, "MainMenu", canvas);
    // 460 wide with its centre at 230, so it lies flush with the left edge and leaves the rest of
    // the view to the showroom.
    GameObject& side =
        AddImage(scene, "Side", page, At({0.0f, 0.5f}, {230, 0}, {460, 720}), kBar).gameObject();
    AddText(scene, "Title", side, Centered({0, 270}, {420, 70}), "TARMAC", 60, kWhite, true);
    AddText(scene, "Title2", side, Centered({0, 210}, {420, 60}), "DRIFT", 52, kAccent, true);
    FocusFirst(canvas, CaptionButton(scene, "PlayBtn", side, {0, 90}, {360, 100}, kGreen, "PLAY",
                                     menu, "ShowLevelSelection", 44));
    // From here the buttons step down by 85 and are 72 high, leaving 13 between them. The last one
    // ends at -321, inside the column's lower edge at -360.
    CaptionButton(scene, "SettingsBtn", side, {0, -30}, {360, 72}, kBlue, "SETTINGS", menu,
                  "ShowSettings");
    CaptionButton(scene, "LeaderboardBtn", side, {0, -115}, {360, 72}, kBlue, "LEADERBOARD", menu,
                  "ShowLeaderBoard");
    CaptionButton(scene, "AchievementsBtn", side, {0, -200}, {360, 72}, kBlue, "ACHIEVEMENTS", menu,
                  "ShowAchievement");
    CaptionButton(scene, "MoreGamesBtn", side, {0, -285}, {360, 72}, kGrey, "MORE GAMES", menu,
                  "ShowMoreGames");
    return page;
}

GameObject& BuildLevelSelectionPage(Scene& scene, GameObject& canvas, MenuManager& menu) {
    GameObject& page = Page(scene, "LevelSelection", canvas);
    TitleBar(scene, page, "SELECT LEVEL");
    menu.levelSelectionTotalCoins = CoinsLabel(scene, page, {1.0f, 1.0f}, {-140, -50});
    TotalEnergy& fuel = BuildFuelDisplay(scene, page, "EnergyBarLs", {-480, 310});
    menu.energyBarLs = fuel.gameObject();

    GameObject& viewport =
        AddImage(scene, "Strip", page, Centered({0, -10}, {1280, 400}), Color(0, 0, 0, 0.25f))
            .gameObject();
    // The strip holds the content, the content holds the row, and the row holds the buttons.
    // Scrolling moves the content alone; the row keeps its fixed shift, so the content's position
    // can stay a plain multiple of the spacing.
    GameObject& content = AddElement(scene, "Content", viewport, Centered({0, 0}, {0, 0}));
    // With the content at S * -spacing, level S is the first button from the
    // left and the next two follow it; with none selected level 1 is central.
    GameObject& row = AddElement(scene, "Row", content, Centered({kFirstButtonX, 0}, {0, 0}));
    content.AddComponent<LevelSelectionContentPos>();
    // The keys' focus starts on the level the strip is placed on.
    const int selected = std::clamp(GameData::GetSelectedLevel(), 1, GameData::totalLevels);
    // One button becomes the default, picked by the clamped number: a stored 0 gives level 1, and
    // a number past the end gives the last level.
    for (int level = 1; level <= GameData::totalLevels; ++level) {
        Button& button = LevelButton(scene, row, level);
        if (level == selected) FocusFirst(canvas, button);
    }
    // Gets the same spacing and level count that placed the buttons; change them together or the
    // strip and its buttons no longer agree.
    LevelStripScroll& scroll = viewport.AddComponent<LevelStripScroll>();
    scroll.content = content.transform();
    scroll.levelCount = GameData::totalLevels;
    scroll.spacing = LevelSelectionContentPos::kButtonSpacing;

    AddText(scene, "Hint", page, Centered({0, -250}, {900, 40}),
            "Drag, scroll or use the arrow keys", 24, kDim);
    CaptionButton(scene, "BackBtn", page, {-520, -300}, {200, 80}, kRed, "BACK", menu, "ShowMenu",
                  32);
    return page;
}

}  // namespace td::menu_pages
