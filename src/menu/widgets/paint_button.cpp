/*
 * Recolours a list of meshes on a click: Start hooks Onclick to the Button on the same object, and
 * Onclick writes Mat to each mesh, skipping empty entries and parts without a MeshRenderer.
 */
#include "menu/widgets/paint_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"

namespace td {

void Buttons::Start() {
    // Without a Button nothing is hooked up, but Onclick can still be called by its registered
    // name.
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener(*this, [this] { Onclick(); });
}

void Buttons::Onclick() {
    for (const Ref<Transform>& part : PaintObject)
        if (Transform* t = part.get())
            if (MeshRenderer* mesh = t->gameObject().GetComponent<MeshRenderer>())
                mesh->color = Mat;
}

TD_REGISTER_COMPONENT(Buttons) {
    type.Field("Mat", &Buttons::Mat);
    type.Field("PaintObject", &Buttons::PaintObject);
    type.Method("Onclick", &Buttons::Onclick);
}

}  // namespace td
