/*
 * Shows the game services over the game: a sign-in card, two screens that switch to each other,
 * and a timed banner. AddGameServicesOverlay builds the whole object tree once with its pages
 * hidden and keeps Refs to the parts that change; after that the Show methods just fill the
 * existing rows and switch objects on or off. Awake makes the component the presenter of
 * LocalGameServices, which supplies the rows and is told of a cancelled sign-in. Buttons are bound
 * to the overlay's methods by name, and the same names are registered with the type at the end.
 */
#include "platform/sdk/services/game_services_overlay.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/sdk/services/local_game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td::services {
namespace {

using ui::TextRole;

const Color kShade{0.02f, 0.03f, 0.06f, 0.82f};
const Color kCard{0.10f, 0.14f, 0.22f, 1.0f};
const Color kRow{0.16f, 0.21f, 0.32f, 1.0f};
const Color kPlayerRow{0.16f, 0.42f, 0.30f, 1.0f};
const Color kAccent{0.30f, 0.78f, 0.46f, 1.0f};
const Color kTab{0.22f, 0.42f, 0.78f, 1.0f};
const Color kClose{0.85f, 0.22f, 0.2f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kMuted{0.70f, 0.76f, 0.86f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
const Color kBanner{0.08f, 0.10f, 0.16f, 0.94f};

// Looked up afresh on each call, so the overlay holds no pointer to the service and follows
// whichever engine is current.
LocalGameServices& Services() {
    return Engine::Current().Service<LocalGameServices>();
}

// A Ref that yields no object is passed over, here and in SetShown, so a part that is gone does
// not stop the rest of a screen from being filled.
void SetText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// A Ref without an object counts as not shown.
bool Shown(const Ref<GameObject>& object) {
    GameObject* o = object.Peek();
    return o && o->activeSelf();
}

// `method` must be one of the names registered for GameServicesOverlay at the end, as the binding
// is made from the string. The label stretches over the whole button face.
Button& CaptionButton(Scene& scene, const char* name, GameObject& parent, const RectDef& rect,
                      Color color, const char* caption, GameServicesOverlay& overlay,
                      const char* method) {
    Button& button = ui::AddPanelButton(scene, name, parent, rect, ui::ButtonFace(color));
    button.onClick.AddBinding(overlay, method);
    ui::AddLabel(scene, "Label", button.gameObject(), ui::Stretch(), caption, TextRole::Body,
                 kWhite);
    return button;
}

// Escape and the pad's B press `close` as a player would, when it can be pressed.
void AddKeys(GameObject& root, Button& first, Button& close) {
    auto& navigator = root.AddComponent<FocusNavigator>();
    navigator.SetDefault(first);
    // The action outlives this call, so it holds Refs instead of the references and looks the
    // objects up when the key is pressed. If the navigator, the button or the event system is
    // missing then, nothing happens.
    navigator.SetBackAction([nav = Ref<FocusNavigator>(navigator), closeBtn = Ref<Button>(close)] {
        FocusNavigator* n = nav.get();
        Button* b = closeBtn.get();
        EventSystem* events = Engine::Current().GetSystem<EventSystem>();
        if (n && b && events && n->IsPressable(*b)) events->Click(*b);
    });
}

// A screen: a shade over the page, a card with a title, a close button in
// its corner and a tab button at its foot.
struct Screen {
    // Plain pointers to objects in the scene, used while AddGameServicesOverlay is running; what
    // must last is stored in the overlay's Refs.
    GameObject* root;
    GameObject* card;
    Text* title;
};

// Everything hangs below `root`, so switching that one object shows or hides the whole screen. The
// tab button gets the default focus and the close button serves as the back action, which means a
// confirm press on a freshly opened screen switches screens and does not close it.
Screen BuildScreen(Scene& scene, GameObject& canvas, const char* name, const char* title,
                   const char* tabCaption, const char* tabMethod, GameServicesOverlay& overlay) {
    using namespace ui;
    GameObject& root = AddImage(scene, name, canvas, Stretch(), kShade).gameObject();
    GameObject& card =
        AddPanel(scene, "Card", root, Centered({0, -24}, {900, 580}), Card(kCard)).gameObject();
    Text& heading = AddLabel(scene, "Title", card, Centered({0, 236}, {700, 56}), title,
                             TextRole::Title, kWhite);
    Button& close = CaptionButton(scene, "CloseBtn", card, Centered({400, 236}, {72, 72}), kClose,
                                  "X", overlay, "CloseScreens");
    Button& tab = CaptionButton(scene, "TabBtn", card, Centered({0, -236}, {340, 64}), kTab,
                                tabCaption, overlay, tabMethod);
    AddKeys(root, tab, close);
    root.SetActive(false);
    return {&root, &card, &heading};
}

// Centre of leaderboard row i, measured upwards from the middle of the card. Row 0 is at 176 and
// row 7 at 176 - 350 = -174. With rows 46 high this leaves gaps of 4 and puts the lowest edge at
// -197, just above the tab button, whose top is at -204. More rows or a larger step would run into
// that button.
float RowY(int i) {
    return 176.0f - 50.0f * static_cast<float>(i);
}

}  // namespace

void GameServicesOverlay::Awake() {
    Services().SetPresenter(Ref<GameServicesOverlay>(this));
}

// A bannerLeft_ of zero or less means no banner is timed, so the hiding below happens once, in the
// frame where the count crosses zero. Unscaled time lets the banner run out even while the game's
// time is slowed or stopped.
void GameServicesOverlay::Update() {
    if (bannerLeft_ <= 0) return;
    bannerLeft_ -= Time::unscaledDeltaTime();
    if (bannerLeft_ <= 0) SetShown(banner, false);
}

// Changes nothing but the card; the sign-in itself is run by the service, and the card stays up
// until HideSignIn.
void GameServicesOverlay::ShowSignIn(const std::string& player) {
    SetText(signInText, "Signing in as " + player + "...");
    SetShown(signInPage, true);
}

void GameServicesOverlay::HideSignIn() {
    SetShown(signInPage, false);
}

// Picks the rows to show first, then writes them into the fixed slots, and makes the page visible
// last, once its contents are ready. `shown` points into `rows`, so `rows` must stay unchanged
// until the slots are written.
void GameServicesOverlay::ShowLeaderboard(const std::string& leaderboardId) {
    LocalGameServices& services = Services();
    SetText(leaderboardTitle, services.LeaderboardTitle(leaderboardId));
    const std::vector<LeaderboardRow> rows = services.Leaderboard(leaderboardId);
    // The top of the board, with the player's own row kept in view.
    std::vector<const LeaderboardRow*> shown;
    for (const LeaderboardRow& row : rows)
        if (shown.size() < boardRows.size()) shown.push_back(&row);
    auto player =
        std::find_if(rows.begin(), rows.end(), [](const LeaderboardRow& r) { return r.player; });
    // The comparison is by address, which works because both sides point into `rows`. If the
    // player is 23rd of 30, the 8 slots hold the first 7 rows and then the player's, with the
    // eighth row dropped. A found player means `rows` is not empty, so `shown` has a last element
    // to replace.
    if (player != rows.end() && std::find(shown.begin(), shown.end(), &*player) == shown.end())
        shown.back() = &*player;
    // Goes through all the slots, not just the filled ones, because they still hold what the
    // previous opening wrote: with 3 rows, slots 3 to 7 are hidden.
    for (size_t i = 0; i < boardRows.size(); ++i) {
        const BoardRow& line = boardRows[i];
        SetShown(line.row, i < shown.size());
        if (i >= shown.size()) continue;
        const LeaderboardRow& row = *shown[i];
        SetText(line.rank, std::to_string(row.rank));
        SetText(line.name, row.name);
        SetText(line.score, std::to_string(row.score));
        // Set for both cases, since the slot may have been the player's when the screen was last
        // open.
        if (Image* back = line.back.get()) back->color = row.player ? kPlayerRow : kRow;
    }
    // Hiding the other screen here keeps the two from being up together, and is what lets the tab
    // buttons work by simply calling the other Show method.
    SetShown(achievementsPage, false);
    SetShown(leaderboardPage, true);
}

// Fills the slots in the order the service gives. Slots beyond the list are hidden, and
// achievements beyond the slots are not displayed.
void GameServicesOverlay::ShowAchievements() {
    const std::vector<AchievementRow> rows = Services().Achievements();
    for (size_t i = 0; i < achievementLines.size(); ++i) {
        const AchievementLine& line = achievementLines[i];
        SetShown(line.row, i < rows.size());
        if (i >= rows.size()) continue;
        const AchievementRow& row = rows[i];
        SetText(line.name, row.name);
        SetText(line.description, row.description);
        SetText(line.state, row.unlocked ? "Unlocked" : "Locked");
        // Symbol and colour are both written on each opening, so an achievement unlocked since the
        // last one changes from the muted lock to the green check.
        if (Image* icon = line.icon.get()) {
            icon->icon = row.unlocked ? IconKind::Check : IconKind::Lock;
            icon->color = row.unlocked ? kAccent : kMuted;
        }
    }
    SetShown(leaderboardPage, false);
    SetShown(achievementsPage, true);
}

// There is no queue: a call while a banner is up replaces its text and starts the full
// kBannerSeconds again.
void GameServicesOverlay::ShowBanner(const std::string& text) {
    SetText(bannerText, text);
    SetShown(banner, true);
    bannerLeft_ = kBannerSeconds;
}

// Hides both screens without asking which is up, so the same method serves both close buttons. The
// sign-in card is left alone.
void GameServicesOverlay::CloseScreens() {
    SetShown(leaderboardPage, false);
    SetShown(achievementsPage, false);
}

// Only reports the outcome to the service; the card is not hidden here but through HideSignIn.
void GameServicesOverlay::CancelSignIn() {
    Services().AnswerSignIn(SignInOutcome::Cancelled);
}

// Asks for the default board at each press, so a change of default takes effect the next time the
// tab is used.
void GameServicesOverlay::OpenLeaderboard() {
    ShowLeaderboard(Services().defaultLeaderboard());
}

void GameServicesOverlay::OpenAchievements() {
    ShowAchievements();
}

bool GameServicesOverlay::leaderboardShowing() const {
    return Shown(leaderboardPage);
}

bool GameServicesOverlay::achievementsShowing() const {
    return Shown(achievementsPage);
}

bool GameServicesOverlay::signInShowing() const {
    return Shown(signInPage);
}

// The overlay component is created before the pages because their buttons bind to it. Its Refs are
// filled in as the parts are built, so the Show methods have something to work on only after this
// function has gone through.
GameServicesOverlay& AddGameServicesOverlay(Scene& scene) {
    using namespace ui;
    GameObject& canvas = scene.CreateObject("GameServicesCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = GameServicesOverlay::kCanvasOrder;
    GameServicesOverlay& overlay = canvas.AddComponent<GameServicesOverlay>();

    // The sign-in card.
    GameObject& signIn = AddImage(scene, "SignIn", canvas, Stretch(), kShade).gameObject();
    GameObject& card =
        AddPanel(scene, "Card", signIn, Centered({0, 0}, {600, 300}), Card(kCard)).gameObject();
    AddIcon(scene, "Icon", card, Centered({0, 86}, {72, 72}), IconKind::Play, kAccent);
    AddLabel(scene, "Title", card, Centered({0, 24}, {540, 48}), "Game services", TextRole::Heading,
             kWhite);
    overlay.signInText =
        AddLabel(scene, "Status", card, Centered({0, -26}, {540, 40}), "", TextRole::Body, kMuted);
    Button& cancel = CaptionButton(scene, "CancelBtn", card, Centered({0, -100}, {260, 64}), kClose,
                                   "Cancel", overlay, "CancelSignIn");
    // Cancel is both the default focus and the back action, so a confirm press and Escape do the
    // same thing on this card.
    AddKeys(signIn, cancel, cancel);
    signIn.SetActive(false);
    overlay.signInPage = signIn;

    // The leaderboard.
    Screen board = BuildScreen(scene, canvas, "Leaderboard", "Leaderboard", "Achievements",
                               "OpenAchievements", overlay);
    // The heading is kept for the leaderboard alone, as ShowLeaderboard puts the board's own title
    // there; the achievements heading stays as built.
    overlay.leaderboardTitle = *board.title;
    // This local is the parent object of the rows and is separate from overlay.boardRows, the
    // array of slots filled below.
    GameObject& boardRows = AddElement(scene, "Rows", *board.card, Centered({0, 0}, {820, 500}));
    for (size_t i = 0; i < overlay.boardRows.size(); ++i) {
        const std::string name = "Row" + std::to_string(i);
        Image& back = AddPanel(scene, name, boardRows,
                               Centered({0, RowY(static_cast<int>(i))}, {800, 46}), Pill(kRow));
        // Rows are for display, so their panels take no part in finding what was pressed.
        back.raycastTarget = false;
        GameObject& row = back.gameObject();
        GameServicesOverlay::BoardRow& line = overlay.boardRows[i];
        line.row = row;
        line.back = back;
        // The columns stay apart inside the 800-wide row: rank covers -385 to -315, name -280 to
        // 160 and score 200 to 380. The texts are empty until ShowLeaderboard writes them.
        line.rank =
            AddLabel(scene, "Rank", row, Centered({-350, 0}, {70, 44}), "", TextRole::Body, kGold);
        line.name = AddLabel(scene, "Name", row, Centered({-60, 0}, {440, 44}), "", TextRole::Body,
                             kWhite, TextAnchor::MiddleLeft);
        line.score = AddLabel(scene, "Score", row, Centered({290, 0}, {180, 44}), "",
                              TextRole::Body, kWhite, TextAnchor::MiddleRight);
    }
    overlay.leaderboardPage = *board.root;

    // The achievements.
    Screen list = BuildScreen(scene, canvas, "Achievements", "Achievements", "Leaderboard",
                              "OpenLeaderboard", overlay);
    GameObject& lines = AddElement(scene, "Rows", *list.card, Centered({0, 0}, {820, 500}));
    for (size_t i = 0; i < overlay.achievementLines.size(); ++i) {
        const std::string name = "Row" + std::to_string(i);
        // Achievement rows are taller than leaderboard ones, so they have their own spacing: row 0
        // is centred at 168 and row 5 at 168 - 330 = -162. At a height of 60 the gaps are 6 and
        // the last row ends at -192, still above the tab button.
        const float y = 168.0f - 66.0f * static_cast<float>(i);
        Image& back = AddPanel(scene, name, lines, Centered({0, y}, {800, 60}), Card(kRow));
        back.raycastTarget = false;
        GameObject& row = back.gameObject();
        GameServicesOverlay::AchievementLine& line = overlay.achievementLines[i];
        line.row = row;
        // The lock and its colour are just a starting look; ShowAchievements sets both before the
        // page is seen.
        line.icon =
            AddIcon(scene, "Icon", row, Centered({-360, 0}, {44, 44}), IconKind::Lock, kMuted);
        // Name and description share the same x range and are stacked, the name around 12 and the
        // description around -16, which keeps both within the 60-high row.
        line.name = AddLabel(scene, "Name", row, Centered({-90, 12}, {460, 32}), "", TextRole::Body,
                             kWhite, TextAnchor::MiddleLeft);
        line.description = AddLabel(scene, "Description", row, Centered({-90, -16}, {460, 26}), "",
                                    TextRole::Small, kMuted, TextAnchor::MiddleLeft);
        line.state = AddLabel(scene, "State", row, Centered({300, 0}, {160, 40}), "",
                              TextRole::Caption, kGold, TextAnchor::MiddleRight);
    }
    overlay.achievementsPage = *list.root;

    // The banner: shown over the game, never in the way of a press; a little
    // right of the middle, clear of the menu's title at the top left.
    Image& strip =
        AddPanel(scene, "Banner", canvas, At({0.5f, 1.0f}, {50, -48}, {580, 60}), Pill(kBanner));
    strip.raycastTarget = false;
    overlay.bannerText =
        AddLabel(scene, "Text", strip.gameObject(), Stretch(), "", TextRole::Body, kWhite);
    overlay.banner = strip.gameObject();
    // Hidden to match bannerLeft_, which starts at 0; ShowBanner is what sets the two going
    // together.
    strip.gameObject().SetActive(false);
    return overlay;
}

// The four method names are the strings handed to CaptionButton above, so renaming one means
// changing it in both places.
TD_REGISTER_COMPONENT(GameServicesOverlay) {
    type.Field("signInPage", &GameServicesOverlay::signInPage);
    type.Field("leaderboardPage", &GameServicesOverlay::leaderboardPage);
    type.Field("achievementsPage", &GameServicesOverlay::achievementsPage);
    type.Field("banner", &GameServicesOverlay::banner);
    type.Field("bannerText", &GameServicesOverlay::bannerText);
    type.Property("leaderboardShowing", &GameServicesOverlay::leaderboardShowing);
    type.Property("achievementsShowing", &GameServicesOverlay::achievementsShowing);
    type.Property("signInShowing", &GameServicesOverlay::signInShowing);
    type.Method("CloseScreens", &GameServicesOverlay::CloseScreens);
    type.Method("CancelSignIn", &GameServicesOverlay::CancelSignIn);
    type.Method("OpenLeaderboard", &GameServicesOverlay::OpenLeaderboard);
    type.Method("OpenAchievements", &GameServicesOverlay::OpenAchievements);
}

}  // namespace td::services
