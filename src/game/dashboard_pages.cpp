/*
 * Builds the dashboard's overlays once and leaves them inactive, to be shown later through the
 * fields set here. Tutorial cards come from tables: a row gives the wording, the colour, the
 * handler and the field, and a shared builder makes the card. Buttons reach the dashboard through
 * handler names given as strings, so renaming a handler there means changing the string here as
 * well. The pause page and the time-out popup are laid out by hand from the same building blocks.
 */
#include "game/dashboard_pages.h"

#include "game/dashboard_layout.h"
#include "game/kvd_ui_dashboard_display.h"
#include "menu/widgets/popup_tweens.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"

namespace td {
namespace {

using namespace dashboard_layout;

constexpr float kButtonEntranceSeconds = 0.25f;
constexpr float kPopUpEntranceSeconds = 0.4f;

// The wording of one card. `name` becomes the name of the scene object, the other strings are
// shown to the player. The pointers are not owned and here point at string literals.
struct Lesson {
    const char* name;
    const char* title;
    const char* body;
    const char* caption;  // of its one button
};

// A centred panel with a title, a few lines and one button; hidden.
GameObject& LessonPanel(Scene& scene, GameObject& canvas, const Lesson& lesson, Color edge,
                        Button*& button) {
    Plate plate =
        EdgedPanel(scene, lesson.name, canvas, Centered({0, 20}, {640, 320}), kPanel, edge, 4);
    Label(scene, "Title", plate.body, Centered({0, 110}, {580, 52}), lesson.title, 40, edge, true);
    Label(scene, "Body", plate.body, Centered({0, 20}, {580, 120}), lesson.body, 26, kWhite);
    // Handed back through `button` with no action on it: the caller binds it, which keeps this
    // builder free of the dashboard's handlers.
    button = &MakeButton(scene, "ContinueBtn", plate.body, Centered({0, -100}, {260, 72}), kGreen,
                         lesson.caption, 30);
    auto& entrance = plate.root.AddComponent<PopUpTweens>();
    entrance.buttonScaleTime = kButtonEntranceSeconds;
    // Only the button is listed for the entrance, not the card itself.
    entrance.tweenButtonObjects.emplace_back(button->gameObject());
    plate.root.SetActive(false);
    return plate.root;
}

// A hint over the course, pointing at a control; hidden.
GameObject& Hint(Scene& scene, GameObject& canvas, const char* name, const char* text,
                 const RectDef& rect) {
    // With a height of 60 the rim's radius comes out as 15 and the body's as 12.
    Plate plate = EdgedPanel(scene, name, canvas, rect, kPanel, kStar, 3);
    Label(scene, "Text", plate.body, Stretch(), text, 26, kWhite, true);
    plate.root.SetActive(false);
    return plate.root;
}

}  // namespace

void AddTutorialPanels(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    // Overwritten by each LessonPanel call, so a button has to be bound before the next card is
    // built.
    Button* button = nullptr;
    // Ties a card to its place in the dashboard: `field` is a pointer to the member that receives
    // the panel, so one loop can fill five different fields. A new card needs a row here and a
    // matching field and handler in the dashboard.
    struct Bound {
        Lesson lesson;
        Color edge;
        const char* handler;
        Ref<GameObject> KVD_UIDashboardDisplay::*field;
    } lessons[] = {
        {{"FirstTimeTutorial", "WELCOME, DRIVER",
          "Slide the car through the corners to score drift points.\n"
          "Beat the targets at the top left for stars.",
          "CONTINUE"},
         kDrift,
         "ContinueTutorial",
         &KVD_UIDashboardDisplay::firstTimeTutorialObj},
        {{"EdgeDriftTutorial", "EDGE DRIFT",
          "Drift with a barrier close beside the car:\n"
          "edge drifts score on their own target.",
          "CONTINUE"},
         kEdge,
         "ContinueEdgeTutorial",
         &KVD_UIDashboardDisplay::edgeDriftTutorial},
        {{"ShowDriftScore", "DRIFT SCORE",
          "Every drift adds to your score up top.\n"
          "Longer drifts raise the multiplier.",
          "CONTINUE"},
         kDrift,
         "ContinueAfterScoreDisplay",
         &KVD_UIDashboardDisplay::showDriftScore},
        {{"EdgeDriftHint", "YOUR TURN", "Drift along the barrier now\nand keep the edge close.",
          "GO"},
         kEdge,
         "ContinueAfterEdgeDrift",
         &KVD_UIDashboardDisplay::edgeDriftObj},
        {{"TutorialComplete", "TUTORIAL COMPLETE",
          "You have the moves.\nThe real courses are waiting.", "CONTINUE"},
         kStar,
         "HideTutorialComplete",
         &KVD_UIDashboardDisplay::tutorialCompleteObj},
    };
    for (const Bound& b : lessons) {
        d.*b.field = LessonPanel(scene, canvas, b.lesson, b.edge, button);
        // The handler is plain text, so the compiler does not notice a misspelt name.
        button->onClick.AddBinding(d, b.handler);
    }

    // The hit and flag hints stop the game; their button starts it again and
    // puts the hint away.
    const Lesson hints[] = {
        {"HitTargetTutorial", "MIND THE HITS",
         "Finish with no more hits than MAX HIT\nto earn the third star.", "OK"},
        {"CollectTargetTutorial", "COLLECT THE FLAGS",
         "Pick up every flag on the course:\nthe last one ends the level.", "OK"},
    };
    // Row 0 goes to the hit field and any other row to the flag field, so the order of `hints`
    // matters, and a third row would need its own field as well as a higher bound.
    for (int i = 0; i < 2; ++i) {
        GameObject& panel = LessonPanel(scene, canvas, hints[i], kStar, button);
        button->onClick.AddBinding(d, "ClosePopUp");
        // Both hints share the ClosePopUp handler, so this second callback is what tells them
        // apart and hides the right one. It keeps its own Ref because the loop's `panel` is out of
        // scope when the button is pressed, and it does nothing if the Ref is empty by then.
        button->onClick.AddListener(d, [hint = Ref<GameObject>(panel)] {
            if (GameObject* g = hint.get()) g->SetActive(false);
        });
        (i == 0 ? d.hitTargetTutorialObj : d.collectTargetTutorialObj) = panel;
    }

    // Anchored to the bottom right corner, while the steering hint below is anchored to the bottom
    // left, so on a wider canvas each stays with its own side. At the reference width of 1280, x
    // is 1280 - 188 = 1092.
    d.raceHelp = Hint(scene, canvas, "RaceHelp", "Hold GAS  >", At({1, 0}, {-188, 372}, {240, 60}));
    d.rightHelp =
        Hint(scene, canvas, "RightHelp", "Steer RIGHT", At({0, 0}, {264, 226}, {220, 60}));
}

void AddPausePage(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    // The shade keeps presses off the course controls while paused.
    GameObject& page = Shade(scene, "PausePage", canvas);
    // A child of the shade, so showing or hiding the page takes the card and its buttons along.
    Plate plate =
        EdgedPanel(scene, "Panel", page, Centered({0, 0}, {460, 420}), kPanel, kPanelEdge, 4);
    Label(scene, "Title", plate.body, Centered({0, 150}, {400, 60}), "PAUSED",
          ui::TypeScale::kTitle, kWhite, true);
    struct Row {
        const char* name;
        const char* caption;
        Color color;
        IconKind icon;
        const char* handler;
    } rows[] = {{"ResumeBtn", "RESUME", kGreen, IconKind::Play, "ResumeGame"},
                {"RestartBtn", "RESTART", kBlue, IconKind::Restart, "RestartGame"},
                {"HomeBtn", "HOME", kOrange, IconKind::Home, "Home"}};
    auto& entrance = page.AddComponent<PopUpTweens>();
    entrance.buttonScaleTime = kButtonEntranceSeconds;
    // The rows land at 52, -44 and -140. With buttons 76 high a step of 96 leaves a gap of 20, and
    // the last one ends at -178, inside the body's lower edge at -206. A fourth row would need a
    // taller panel.
    float y = 52.0f;
    for (const Row& row : rows) {
        Button& b = MakeIconButton(scene, row.name, plate.body, Centered({0, y}, {320, 76}),
                                   row.color, row.icon, row.caption, ui::TypeScale::kBody + 4);
        b.onClick.AddBinding(d, row.handler);
        entrance.tweenButtonObjects.emplace_back(b.gameObject());
        y -= 96.0f;
        // Compares addresses, not text, which is enough to pick out the first row. That makes
        // RESUME the default for focus, so reordering the table moves the default too. A canvas
        // without a navigator simply gets none.
        if (row.handler == rows[0].handler)
            if (auto* navigator = canvas.GetComponent<FocusNavigator>()) navigator->AddDefault(b);
    }
    page.SetActive(false);
    d.pausePage = page;
}

void AddTimeOutPopUp(Scene& scene, GameObject& canvas, KVD_UIDashboardDisplay& d) {
    // Placed straight on the canvas with no shade behind it and no button, so nothing in it closes
    // the popup.
    Plate timeOut =
        EdgedPanel(scene, "TimeOutPopUp", canvas, Centered({0, 40}, {520, 200}), kPanel, kRed, 5);
    Icon(scene, "Icon", timeOut.body, Centered({-200, 28}, {64, 64}), IconKind::Clock, kRed);
    Label(scene, "Title", timeOut.body, Centered({20, 28}, {420, 80}), "TIME UP!", 64, kRed, true);
    Label(scene, "Text", timeOut.body, Centered({0, -48}, {480, 40}),
          "The clock beat you this time", 26, kMuted);
    // Shown once a play, so the entrance's delay never builds up.
    auto& entrance = timeOut.root.AddComponent<PopUpTweens>();
    entrance.popUpScaleTime = kPopUpEntranceSeconds;
    // Here the whole popup is listed for the entrance, with its own longer time, since it has no
    // buttons to animate.
    entrance.tweenPopUpObjects.emplace_back(timeOut.root);
    timeOut.root.SetActive(false);
    d.timeOutPopUp = timeOut.root;
}

}  // namespace td
