/*
 * Gives each interface test its own engine, with a canvas in the active scene and the engine's
 * event system at hand. Tests build elements through the helpers, which return references to
 * components that belong to the scene's objects, and compare rectangles with ExpectRect.
 */
#pragma once
// A live scene with one canvas, and helpers to hang elements on it.

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace td::testing {

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        canvasObject = &scene().CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
        events = engine.GetSystem<EventSystem>();
    }

    // Asks the engine each time, so after a scene load it gives the scene that is active then.
    Scene& scene() { return engine.scenes().activeScene(); }

    RectTransform& Element(const char* name, const RectDef& def, GameObject* parent = nullptr) {
        // Without a parent the element hangs directly on the canvas.
        GameObject& o = scene().CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.Set(def);
        return rt;
    }

    // An element with an image that catches pointers.
    RectTransform& Panel(const char* name, const RectDef& def, GameObject* parent = nullptr) {
        RectTransform& rt = Element(name, def, parent);
        rt.gameObject().AddComponent<Image>();
        return rt;
    }

    static RectDef Centered(Vec2 position, Vec2 size) {
        // Anchors and pivot keep RectDef's defaults, so position is the offset of the element's
        // centre from its parent's centre.
        RectDef d;
        d.anchoredPosition = position;
        d.sizeDelta = size;
        return d;
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// A failure is reported at these lines, not at the caller's.
inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace td::testing
