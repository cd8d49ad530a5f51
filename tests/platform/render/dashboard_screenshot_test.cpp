// The dashboard on screen over a course, as BuildDashboard lays it out: the
// driving view (targets, score, pause button, gauge cluster, time, controls)
// and then the pause page over it. Checked by the colours of the opaque parts
// in their rectangles, not pixel by pixel.

#include <epoxy/gl.h>

#include <string>

#include "game/dashboard_builder.h"
#include "game/dashboard_layout.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "render_fixture.h"

namespace td {
namespace {

constexpr const char* kCourse = "DashboardScreenshotCourse";

void BuildCourse(Scene& scene) {
    scene.CreateObject("RenderSettings").AddComponent<RenderSettings>().skyMaterial = "Airport";
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().directional = true;
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);
    auto& tarmac = scene.CreateObject("Tarmac").AddComponent<MeshRenderer>();
    tarmac.shape = MeshShape::Plane;
    tarmac.size = Vec3(400.0f, 1.0f, 400.0f);
    tarmac.color = Color(0.22f, 0.23f, 0.25f, 1.0f);

    const CarDescription description;
    GameObject& car = scene.CreateObject("PlayerCar");
    car.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
    car.AddComponent<Rigidbody>().mass = description.massKg;
    car.AddComponent<BoxCollider>().size = description.bodySize * Vec3(1.0f, 0.5f, 1.0f);
    auto& body = scene.CreateObject("Body", &car.transform()).AddComponent<MeshRenderer>();
    body.shape = MeshShape::CarBody;
    body.size = description.bodySize;
    body.color = description.bodyColor;
    auto& controller = car.AddComponent<KVD_CarControllerV3>();
    controller.SetDescription(description);

    GameObject& cameraObject = scene.CreateObject("FollowCamera");
    cameraObject.AddComponent<Camera>();
    auto& follow = cameraObject.AddComponent<KVD_Camera>();
    follow.playerCar = controller;

    DashboardParts parts = BuildDashboard(scene);
    parts.timeDisplay.text = "1:25";
    auto& manager = scene.CreateObject("VehicleSceneManager").AddComponent<KVD_SceneManager>();
    manager.activePlayerVehicle = controller;
    manager.activePlayerCamera = follow;
    manager.activePlayerCanvas = parts.dashboard.gameObject();
}

const bool kRegistered = SceneManager::RegisterScene(kCourse, BuildCourse);

Vec3 Rgb(const Picture& shot, Vec2 canvasPoint) {
    // Canvas and screen are both 1280 x 720; screen rows count from the top.
    const unsigned char* p =
        shot.At(static_cast<int>(canvasPoint.x), 719 - static_cast<int>(canvasPoint.y));
    return {p[0], p[1], p[2]};
}

bool Near(Vec3 pixel, Color expected, float tolerance = 24.0f) {
    return glm::length(pixel - Vec3(expected) * 255.0f) < tolerance;
}

class DashboardScreenshotTest : public RenderFixture {
  protected:
    Rect RectAt(const std::string& path) {
        GameObject* g = engine_->scenes().Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? ComputeCanvasRect(*g->GetComponent<RectTransform>()) : Rect{};
    }
    // A point just inside the rectangle's left edge, halfway up.
    Vec2 InsideLeft(const Rect& r, float in = 4.0f) { return {r.x + in, r.y + r.height * 0.5f}; }
};

TEST_F(DashboardScreenshotTest, TheDrivingViewAndThePausePageAreOnScreenInTheirPlaces) {
    ASSERT_TRUE(kRegistered);
    Load(kCourse);
    Frames(1);  // the dashboard's first run hides the controls and gauges
    KVD_UIDashboardDisplay& d = *KVD_UIDashboardDisplay::_instance;
    d.controllerButtons->SetActive(true);  // as the level flow does when the player drives
    d.gauges->SetActive(true);
    d.driftTargetTxt->text = "1500";
    d.edgeTargetTxt->text = "800";
    d.hitText->text = "MAX HIT";
    d.hitTargetTxt->text = "3";
    d.stars[0]->SetActive(true);
    const Picture driving = Frames(10);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    namespace ui = dashboard_layout;
    const Rect pause = RectAt("/DashboardCanvas/TopButtons/PauseBtn");
    EXPECT_TRUE(Near(Rgb(driving, InsideLeft(pause)), ui::kPanel)) << "no pause button";
    // The pause icon's right bar.
    EXPECT_TRUE(Near(Rgb(driving, pause.center() + Vec2(8, 2)), ui::kWhite)) << "no pause bars";
    const Rect gear = RectAt("/DashboardCanvas/Gauges/Cluster/Gear");
    EXPECT_TRUE(Near(Rgb(driving, InsideLeft(gear, 1.5f)), ui::kDrift)) << "no gear frame";
    const Rect star = RectAt("/DashboardCanvas/Targets/Drift/StarSlot/Star");
    EXPECT_TRUE(Near(Rgb(driving, star.center()), ui::kStar)) << "the lit star is dark";
    const Rect abs = RectAt("/DashboardCanvas/Gauges/Cluster/ABS");
    EXPECT_TRUE(Near(Rgb(driving, InsideLeft(abs, 2.0f)), KVD_UIDashboardDisplay::kWhite))
        << "no ABS lamp";
    EXPECT_TRUE(Near(
        Rgb(driving, InsideLeft(RectAt("/DashboardCanvas/Gauges/Cluster/HeatIndicator"), 2.0f)),
        KVD_UIDashboardDisplay::kDarkRed))
        << "no heat lamp";
    // The score plate darkens the sky behind it.
    const Rect score = RectAt("/DashboardCanvas/Score");
    EXPECT_LT(Rgb(driving, InsideLeft(score)).b, 120.0f) << "no score plate";

    d.PauseGame();
    const Picture paused = Frames(45);  // the buttons grow in, in real time
    const Rect panel = RectAt("/DashboardCanvas/PausePage/Panel");
    EXPECT_TRUE(Near(Rgb(paused, InsideLeft(panel, 2.0f)), ui::kPanelEdge)) << "no page edge";
    EXPECT_TRUE(Near(Rgb(paused, InsideLeft(panel, 12.0f)), ui::kPanel)) << "no page panel";
    struct Btn {
        const char* path;
        Color color;
    } buttons[] = {{"/DashboardCanvas/PausePage/Panel/Body/ResumeBtn", ui::kGreen},
                   {"/DashboardCanvas/PausePage/Panel/Body/RestartBtn", ui::kBlue},
                   {"/DashboardCanvas/PausePage/Panel/Body/HomeBtn", ui::kOrange}};
    for (const Btn& b : buttons) {
        const Rect r = RectAt(b.path);
        // Right of the caption, halfway down the face's gradient.
        EXPECT_TRUE(Near(Rgb(paused, {r.x + r.width - 20.0f, r.center().y}), b.color)) << b.path;
    }
    // The shade darkens the gear frame below the page.
    EXPECT_FALSE(Near(Rgb(paused, InsideLeft(gear, 1.5f)), ui::kDrift)) << "no shade";
}

}  // namespace
}  // namespace td
