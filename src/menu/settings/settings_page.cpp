/*
 * Builds a whole settings page in one call and returns references to the parts a caller needs. A
 * full-stretch shade is the root; inside it an edge image holds the body panel, and the panel
 * holds one row per setting. A GameControlSettings component goes on the root before any control
 * exists, because the buttons bind to its methods by name and the captions, frame, control buttons
 * and volume fill are stored in its fields as they are made. The returned struct holds plain
 * references, so it is usable only while those scene objects exist.
 */
#include "menu/settings/settings_page.h"

#include <string>

#include "menu/settings/game_control_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

const Color kShade{0.04f, 0.05f, 0.08f, 0.92f};
const Color kPanel{0.11f, 0.13f, 0.19f, 1.0f};
const Color kEdge{0.98f, 0.72f, 0.12f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMuted{0.70f, 0.74f, 0.82f, 1.0f};
const Color kButton{0.22f, 0.45f, 0.85f, 1.0f};
const Color kBack{0.80f, 0.24f, 0.22f, 1.0f};
const Color kBarBack{0.05f, 0.06f, 0.09f, 1.0f};
const Color kBarFill{0.30f, 0.85f, 0.45f, 1.0f};

// Rows are 720 wide: the name on the left, the controls from x = -105 on.
constexpr float kRowWidth = 720.0f;
// Centres of the three control columns, measured from the row's centre. They are 160 apart, so
// buttons 150 wide leave a gap of 10, and the first one's left edge falls at -30 - 75 = -105.
constexpr float kColumns[] = {-30.0f, 130.0f, 290.0f};

// The text becomes a child stretched over `on`, so it follows that object's rectangle and can be
// found later by searching the object's children.
Text& Caption(Scene& scene, GameObject& on, std::string_view text, int size) {
    return ui::AddText(scene, "Caption", on, ui::Stretch(), text, size, kWhite, true);
}

// Returns the button and not its caption; a caller that has to change the text later looks it up
// below the button.
Button& CaptionedButton(Scene& scene, std::string_view name, GameObject& parent,
                        const RectDef& rect, Color color, std::string_view caption, int size) {
    Button& button = ui::AddButton(scene, name, parent, rect, color);
    Caption(scene, button.gameObject(), caption, size);
    return button;
}

// `y` is measured from the panel's centre. The label box is 220 wide around x = -250, so it spans
// -360 to -140: it starts at the row's left edge and ends before the first control at -105.
GameObject& Row(Scene& scene, GameObject& panel, std::string_view name, float y,
                std::string_view label) {
    GameObject& row = ui::AddElement(scene, name, panel, ui::Centered({0, y}, {kRowWidth, 90}));
    ui::AddText(scene, "Label", row, ui::Centered({-250, 0}, {220, 60}), label, 30, kMuted, true,
                TextAnchor::MiddleLeft);
    return row;
}

}  // namespace

SettingsPage BuildSettingsPage(Scene& scene, GameObject& canvas, std::string_view name) {
    // `name` goes to the shade because it is the root of the page: everything else hangs below it,
    // so switching this one object on or off shows or hides the page.
    Image& shade = ui::AddImage(scene, name, canvas, ui::Stretch(), kShade);
    GameObject& root = shade.gameObject();
    auto& settings = root.AddComponent<GameControlSettings>();

    // The border is the edge image showing from behind the body: 860 by 600 against 852 by 592
    // leaves 4 units on each side.
    GameObject& edge =
        ui::AddImage(scene, "Panel", root, ui::Centered({0, 10}, {860, 600}), kEdge).gameObject();
    GameObject& panel =
        ui::AddImage(scene, "Body", edge, ui::Centered({0, 0}, {852, 592}), kPanel).gameObject();
    ui::AddText(scene, "Title", panel, ui::Centered({0, 250}, {600, 64}), "SETTINGS", 48, kEdge,
                true);

    // The two switches.
    GameObject& music = Row(scene, panel, "MusicRow", 150, "MUSIC");
    Button& musicBtn = CaptionedButton(
        scene, "MusicBtn", music, ui::Centered({kColumns[1], 0}, {300, 70}), kButton, "ON", 30);
    // The handler is given as a string, so renaming the method in GameControlSettings needs the
    // same change here. The other bindings on this page work the same way.
    musicBtn.onClick.AddBinding(settings, "CheckMusicBtn");
    // The caption is the only text added below the button, so the search finds that one; settings
    // keeps it to be able to change the "ON" set here.
    settings.musicBtnText = musicBtn.gameObject().GetComponentInChildren<Text>();

    GameObject& sound = Row(scene, panel, "SoundRow", 55, "SOUND");
    Button& soundBtn = CaptionedButton(
        scene, "SoundBtn", sound, ui::Centered({kColumns[1], 0}, {300, 70}), kButton, "ON", 30);
    soundBtn.onClick.AddBinding(settings, "CheckSoundBtn");
    settings.soundBtnText = soundBtn.gameObject().GetComponentInChildren<Text>();

    // Control types: the frame sits behind the buttons, on the touch buttons
    // until CheckSettings moves it.
    GameObject& controls = Row(scene, panel, "ControlsRow", -45, "CONTROLS");
    const Vec2 buttonSize{150, 70};
    // Made before the buttons so that they are drawn over it. At 166 by 86 around a button of 150
    // by 70, it shows as a rim 8 units wide.
    settings.selectedBox = ui::AddImage(scene, "SelectedBox", controls,
                                        ui::Centered({kColumns[0], 0}, {166, 86}), kEdge)
                               .gameObject();
    // Pairs each button with the settings field that will refer to it, through a pointer to
    // member, so one loop can fill three different fields. The order of the entries sets both the
    // column and the number passed to ChangeControls.
    struct Choice {
        const char* name;
        const char* caption;
        Ref<GameObject> GameControlSettings::*field;
    } choices[] = {
        {"ArrowBtn", "BUTTONS", &GameControlSettings::arrowBtn},
        {"SteeringBtn", "WHEEL", &GameControlSettings::steeringBtn},
        {"TiltBtn", "TILT", &GameControlSettings::tiltBtn},
    };
    // The bound has to match the length of both `choices` and `kColumns`.
    for (int i = 0; i < 3; ++i) {
        Button& b = CaptionedButton(scene, choices[i].name, controls,
                                    ui::Centered({kColumns[i], 0}, buttonSize), kButton,
                                    choices[i].caption, 24);
        // Control types count from 1: ArrowBtn passes 1, SteeringBtn 2 and TiltBtn 3. Reordering
        // `choices` would change these numbers.
        b.onClick.AddBinding(settings, "ChangeControls", {Value(i + 1)});
        settings.*choices[i].field = b.gameObject();
    }
    ui::AddText(scene, "DesktopNote", panel, ui::Centered({100, -110}, {700, 34}),
                "On a computer: drag the WHEEL with the mouse, TILT with a gamepad stick", 18,
                kMuted);

    // The volume bar between its two steps.
    GameObject& volume = Row(scene, panel, "VolumeRow", -175, "VOLUME");
    // The argument is a signed step and not a level: -0.1 here, +0.1 on the other button.
    CaptionedButton(scene, "VolumeDownBtn", volume, ui::Centered({kColumns[0], 0}, {70, 70}),
                    kButton, "-", 40)
        .onClick.AddBinding(settings, "SetVolume", {Value(-kVolumeStep)});
    GameObject& bar = ui::AddImage(scene, "VolumeBar", volume,
                                   ui::Centered({kColumns[1], 0}, {220, 36}), kBarBack)
                          .gameObject();
    Image& fill = ui::AddImage(scene, "VolumeBarFill", bar, ui::Stretch(), kBarFill);
    // A filled image draws only a fraction of its width, so the level can change while the
    // rectangle stays stretched over the bar.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.raycastTarget = false;
    settings.volumeBarFill = fill;
    CaptionedButton(scene, "VolumeUpBtn", volume, ui::Centered({kColumns[2], 0}, {70, 70}), kButton,
                    "+", 40)
        .onClick.AddBinding(settings, "SetVolume", {Value(kVolumeStep)});

    // A child of the root and not of the panel, so it is placed against the full-stretch shade.
    Button& back = CaptionedButton(scene, "BackBtn", root, ui::At({0, 0}, {130, 70}, {200, 80}),
                                   kBack, "BACK", 32);
    root.SetActive(false);
    return SettingsPage{root, settings, back};
}

}  // namespace td
