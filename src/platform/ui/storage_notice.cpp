/*
 * Builds a small interface tree of its own, a canvas with a band and a line of text, and puts the
 * countdown component on its root. Update then runs the countdown and destroys that root, so the
 * pointer from Show must not be kept beyond the notice's life.
 */
#include "platform/ui/storage_notice.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td {

StorageNotice* StorageNotice::Show(std::string_view message) {
    if (message.empty()) return nullptr;
    Scene& scene = Engine::Current().scenes().activeScene();
    GameObject& root = scene.CreateObject("StorageNotice");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;

    // A band across the top, clear of the edges, two lines high.
    GameObject& band = scene.CreateObject("Band", &root.transform());
    // Anchored along the top edge: 48 units free at each side, 16 above, and 88 high.
    band.AddComponent<RectTransform>().Set(
        RectDef{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {-96.0f, 88.0f}});
    Image& shade = band.AddComponent<Image>();
    shade.color = Color(0.08f, 0.08f, 0.1f, 0.88f);
    shade.raycastTarget = false;

    GameObject& line = scene.CreateObject("Message", &band.transform());
    // Fills the band, less 20 units at each side and 8 above and below.
    line.AddComponent<RectTransform>().Set(
        RectDef{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-40.0f, -16.0f}});
    Text& text = line.AddComponent<Text>();
    text.text = std::string(message);
    text.fontSize = 24;
    text.color = Color(1.0f, 0.85f, 0.4f, 1.0f);

    StorageNotice& notice = root.AddComponent<StorageNotice>();
    Object::DontDestroyOnLoad(root);
    return &notice;
}

void StorageNotice::Update() {
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft <= 0.0f) Object::Destroy(gameObject());
}

TD_REGISTER_COMPONENT(StorageNotice) {
    type.Field("secondsLeft", &StorageNotice::secondsLeft);
}

}  // namespace td
