// The loading scene "Loading": a dark backdrop, the game's name, a tip about
// driving, and a progress bar with its percentage under it.

#include <string>
#include <vector>

#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

const Color kBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
const Color kTrack{0.16f, 0.18f, 0.24f, 1.0f};
const Color kTrackEdge{0.3f, 0.33f, 0.42f, 1.0f};
const Color kFill{0.98f, 0.62f, 0.16f, 1.0f};
const Color kStripe{0.98f, 0.76f, 0.22f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGrey{0.72f, 0.75f, 0.82f, 1.0f};
const Color kBackdropLow{0.02f, 0.02f, 0.04f, 1.0f};
const Color kTipCard{0.1f, 0.12f, 0.18f, 1.0f};

// Tips in the voice of the game: one is shown per load.
const std::vector<std::string>& Tips() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. A new tip has to fit the 1000 by 80 text box at size 28.
    static const std::vector<std::string> tips = {
        "Tap the handbrake as you turn in to kick the tail out, then catch it with the gas.",
        "Counter-steer the moment the rear steps out; too much and you spin.",
        "Hold the gas through a drift: lift off and the car straightens up.",
        "Brake before the corner, not in it. A loaded front end turns in sharper.",
        "Drift close to the track edge for edge-drift points on top of your drift.",
        "Every hit counts against your hit limit. Clean laps keep the third star.",
        "A long, smooth slide banks more points than a string of short flicks.",
        "Watch the clock: finishing with a minute to spare pays more time coins.",
        "Pass every checkpoint first. The finish only shows once they are all behind you.",
        "Short on fuel? Finish a level and you get one back.",
        "Link one drift into the next through the S-bends; keep the car sideways.",
        "Wider tracks forgive a big angle. Tight ones want small, quick corrections.",
        "Traffic does not wait for you. Read the lane ahead before you commit.",
        "Stars you earn are kept: replay a level any time to beat your best.",
    };
    return tips;
}

using ui::AddImage;
using ui::AddText;
using ui::Centered;

// Builds the widgets first and the Loading component last, since that component is given the fill,
// the percentage and the tip text to work on.
void BuildLoadingScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    Image& back = AddImage(scene, "Backdrop", canvas, ui::Stretch(), kBackdrop);
    back.gradient = true;
    back.gradientColor = kBackdropLow;
    // The parent of everything drawn below, so positions count from the backdrop's centre, with y
    // growing upwards.
    GameObject& backdrop = back.gameObject();
    AddImage(scene, "Stripe", backdrop, Centered({0, 150}, {220, 6}), kStripe).cornerRadius = 3.0f;

    Text& title = AddText(scene, "Title", backdrop, Centered({0, 210}, {900, 90}), "TARMAC DRIFT",
                          ui::TypeScale::kDisplay, kWhite, true);
    title.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    // The tip on a card of its own, under a little heading.
    ui::PanelStyle tipCard = ui::Card(kTipCard);
    // The card lies flat on the backdrop, without the shadow the shared card style may bring.
    tipCard.shadowSize = 0.0f;
    ui::AddPanel(scene, "TipCard", backdrop, Centered({0, 20}, {1060, 120}), tipCard);
    // Sits just above the card: the heading's lower edge is at 96 - 15 = 81 and the card's top at
    // 20 + 60 = 80.
    ui::AddLabel(scene, "TipHeading", backdrop, Centered({0, 96}, {300, 30}), "TIP",
                 ui::TextRole::Caption, kStripe);
    // A sibling of the card, not its child, so the two share the centre y = 20 by hand: move one
    // and the other must follow. The box leaves 30 free at the sides and 20 above and below.
    Text& hint =
        AddText(scene, "HintTxt", backdrop, Centered({0, 20}, {1000, 80}), "Tip : ", 28, kGrey);

    // A pill: the rim, the track in it, and the fill, rounded where it starts.
    Image& rim = AddImage(scene, "BarTrack", backdrop, Centered({0, -170}, {808, 40}), kTrackEdge);
    // Radii are half the heights, 20 of 40 here and 16 of 32 inside, which makes the ends full
    // half circles. The groove is 8 smaller both ways, so a rim of 4 shows all round.
    rim.cornerRadius = 20.0f;
    GameObject& track = rim.gameObject();
    Image& groove = AddImage(scene, "BarInner", track, Centered({0, 0}, {800, 32}), kTrack);
    groove.cornerRadius = 16.0f;
    GameObject& inner = groove.gameObject();
    // Exactly the groove's size. Progress changes the fill amount and not the width, so the
    // rounded start keeps its shape; an amount of 0.25 shows 200 of the 800.
    Image& fill = AddImage(scene, "FillBar", inner, Centered({0, 0}, {800, 32}), kFill);
    fill.cornerRadius = 16.0f;
    fill.gradient = true;
    fill.gradientColor = ui::Shade(kFill, 0.85f);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    // Starts empty, in step with the "0%" written below.
    fill.fillAmount = 0.0f;

    Text& progress = AddText(scene, "ProgressTxt", backdrop, Centered({0, -230}, {300, 50}), "0%",
                             34, kWhite, true);
    AddText(scene, "LoadingTxt", backdrop, Centered({0, -120}, {400, 40}), "LOADING", 26, kStripe,
            true);

    // Lives on an object of its own outside the canvas, so it does not depend on the widgets'
    // hierarchy and reaches them through the references set here.
    Loading& loading = scene.CreateObject("Loading").AddComponent<Loading>();
    loading.fillBar = fill;
    loading.progressTxt = progress;
    loading.hintTxt = hint;
    // The whole list is handed over; choosing the tip for this load is left to the component.
    loading.hintTxts = Tips();
}

}  // namespace

// Ties the scene's name to the builder. The builder is local to this source file, so this
// registration is its one way in.
TD_REGISTER_SCENE(kLoadingScene, BuildLoadingScene);

}  // namespace td
