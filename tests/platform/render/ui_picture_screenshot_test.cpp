// A downloaded picture on an interface image is drawn where the image is,
// under what lies above it, and its GL texture goes once the picture does.

#include <epoxy/gl.h>

#include <memory>

#include "platform/engine/scene.h"
#include "platform/engine/texture.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_mapping.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace td {
namespace {

// Red on the left half, blue on the right.
std::shared_ptr<const Texture2D> HalfAndHalf() {
    // Rows of four RGBA pixels: x 0 and 1 are 255, 0, 0, 255 and x 2 and 3 are 0, 0, 255, 255.
    // Both rows match, so only a left-right mix-up would show.
    auto picture = std::make_shared<Texture2D>();
    picture->width = 4;
    picture->height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            picture->rgba.insert(picture->rgba.end(), {std::uint8_t(left ? 255 : 0), 0,
                                                       std::uint8_t(left ? 0 : 255), 255});
        }
    return picture;
}

// Set while the scene is built and borrowed by the test, so it is valid only after Load and while
// that scene lives.
Image* g_picture = nullptr;

void BuildPictureScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& backdrop = scene.CreateObject("Backdrop", &canvas.transform());
    // Anchors from 0 to 1 with no size of its own stretch it over the whole canvas.
    backdrop.AddComponent<RectTransform>().Set(
        RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    backdrop.AddComponent<Image>().color = Color(0, 0, 0, 1);
    GameObject& art = scene.CreateObject("Picture", &canvas.transform());
    art.AddComponent<RectTransform>().Set(
        RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400}});
    g_picture = &art.AddComponent<Image>();
    // The image gets the only reference made here, so resetting it later lets the picture go.
    g_picture->texture = HalfAndHalf();
    // A white bar over the picture's middle: drawn after it, so on top.
    GameObject& bar = scene.CreateObject("Bar", &canvas.transform());
    bar.AddComponent<RectTransform>().Set(
        RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 400}});
    bar.AddComponent<Image>().color = Color(1, 1, 1, 1);
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestPicture", BuildPictureScene);

class UiPictureTest : public RenderFixture {};

TEST_F(UiPictureTest, APictureIsDrawnUnderWhatComesAfterItAndFreedWithIt) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestPicture");
    const Picture shot = Frames(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const CanvasMapping map = CanvasMapping::ForWindow(kWidth, kHeight);
    // Turns an offset from the canvas centre into a window pixel, so the checks use the units of
    // the rects. The picture spans -400 to 400 and the bar -20 to 20: -300 hits red, 300 blue, 0
    // the bar and -600 only the backdrop.
    auto at = [&](float cx, float cy) {
        const Vec2 p = map.CanvasToWindow(
            {RectTransform::kReferenceWidth / 2 + cx, RectTransform::kReferenceHeight / 2 + cy});
        return shot.At(int(p.x), int(p.y));
    };
    const unsigned char* left = at(-300, 0);
    const unsigned char* right = at(300, 0);
    const unsigned char* middle = at(0, 0);
    const unsigned char* outside = at(-600, 0);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 40);
    EXPECT_LT(right[0], 40);
    EXPECT_GT(right[2], 200);
    EXPECT_GT(middle[0], 200);  // the white bar
    EXPECT_GT(middle[1], 200);
    EXPECT_LT(outside[0], 30);
    EXPECT_LT(outside[2], 30);
    const UiRenderer* ui = render_->ui();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->uploadedPictures(), 1);
    // The backdrop and the bar need no picture, but the textured image between them splits them,
    // since draw order must hold.
    EXPECT_EQ(ui->batchCount(), 3);  // before, the picture, after

    Frames(2);
    EXPECT_EQ(ui->uploadedPictures(), 1) << "uploaded once, kept while shown";
    g_picture->texture.reset();
    Frames(2);
    EXPECT_EQ(ui->uploadedPictures(), 0);
    // With the texture gone, the image is a plain shape like its neighbours and the three fit in
    // one batch.
    EXPECT_EQ(ui->batchCount(), 1);
}

}  // namespace
}  // namespace td
