// The interface builder hangs texts, images and buttons under their parent,
// placed on the reference canvas relative to it.

#include "platform/ui/ui_builder.h"

#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace td::testing {
namespace {

class UiBuilderTest : public UiTest {};

TEST_F(UiBuilderTest, PlacesEachPieceRelativeToItsParent) {
    const Color grey{0.2f, 0.2f, 0.2f, 1.0f};
    Image& panel =
        ui::AddImage(scene(), "Panel", *canvasObject, ui::Centered({100, 50}, {400, 200}), grey);
    EXPECT_EQ(panel.gameObject().name, "Panel");
    EXPECT_EQ(panel.transform().parent(), &canvasObject->transform());
    EXPECT_EQ(panel.color, grey);
    // The centre is (640 + 100, 360 + 50) = (740, 410); half the size taken off gives (540, 310).
    ExpectRect(ComputeCanvasRect(*panel.GetComponent<RectTransform>()), 540, 310, 400, 200);

    // Anchored at the panel's top-left corner.
    Text& title =
        ui::AddText(scene(), "Title", panel.gameObject(), ui::At({0, 1}, {60, -20}, {100, 40}),
                    "RESULT", 30, grey, true, TextAnchor::MiddleLeft);
    EXPECT_EQ(title.transform().parent(), &panel.transform());
    // The panel's top-left corner is (540, 510). The offset (60, -20) places the title's centre,
    // not its corner, at (600, 490), so the rectangle starts at (550, 470).
    ExpectRect(ComputeCanvasRect(*title.GetComponent<RectTransform>()), 550, 470, 100, 40);
    EXPECT_EQ(title.text, "RESULT");
    EXPECT_EQ(title.fontSize, 30);
    EXPECT_EQ(title.color, grey);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.alignment, TextAnchor::MiddleLeft);

    Text& body = ui::AddText(scene(), "Body", panel.gameObject(), ui::Stretch(), "", 24, grey);
    // Stretch leaves no margin, so the text gets exactly the panel's rectangle.
    ExpectRect(ComputeCanvasRect(*body.GetComponent<RectTransform>()), 540, 310, 400, 200);
    // This call left out the last two arguments, so these are AddText's defaults.
    EXPECT_FALSE(body.bold);
    EXPECT_EQ(body.alignment, TextAnchor::MiddleCenter);
}

TEST_F(UiBuilderTest, AButtonCatchesTheTapOnItsImage) {
    const Color green{0.2f, 0.7f, 0.3f, 1.0f};
    Button& button = ui::AddButton(scene(), "Continue", *canvasObject,
                                   ui::Centered({0, -100}, {200, 60}), green);
    ASSERT_NE(button.GetComponent<Image>(), nullptr);
    EXPECT_EQ(button.GetComponent<Image>()->color, green);
    // The label covers the whole button, so the tap below also checks that a text on top does not
    // keep the click from the button.
    ui::AddText(scene(), "Label", button.gameObject(), ui::Stretch(), "CONTINUE", 28, green);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The button spans x 540 to 740 and y 230 to 290, so this tap hits its centre.
    events->PointerDown(0, {640, 260});
    events->PointerUp(0, {640, 260});
    events->ProcessPointerEvents();
    EXPECT_EQ(clicks, 1);
    // A tap at y 360 is above the button's top edge at 290, so the count has to stay at 1.
    events->PointerDown(0, {640, 360});
    events->PointerUp(0, {640, 360});
    events->ProcessPointerEvents();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace td::testing
