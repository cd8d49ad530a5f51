/*
 * Checks that clicking a swatch gives its colour to the listed parts that have a mesh, with the
 * click raised directly on the button's event after one frame has let the swatch start.
 */
#include "menu/widgets/paint_button.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"

namespace td {
namespace {

TEST(PaintButton, AClickPaintsEveryPartThatHasAMesh) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& body = scene.CreateObject("Body");
    MeshRenderer& bodyMesh = body.AddComponent<MeshRenderer>();
    GameObject& door = scene.CreateObject("Door");
    MeshRenderer& doorMesh = door.AddComponent<MeshRenderer>();
    GameObject& bare = scene.CreateObject("NoMesh");

    GameObject& swatch = scene.CreateObject("Red");
    Button& button = swatch.AddComponent<Button>();
    Buttons& paint = swatch.AddComponent<Buttons>();
    paint.Mat = Color(0.9f, 0.1f, 0.1f, 1.0f);
    // The null entry and the part without a mesh come before the door, so the door's colour proves
    // that painting skips both and carries on.
    paint.PaintObject = {body.transform(), nullptr, bare.transform(), door.transform()};
    engine.RunFrame(1.0f / 60.0f);  // Start: it listens to its button

    button.onClick.Invoke();
    EXPECT_EQ(bodyMesh.color, paint.Mat);
    EXPECT_EQ(doorMesh.color, paint.Mat);
}

}  // namespace
}  // namespace td
