/*
 * Hands its draw order to the object's mesh renderer once, at start; without a renderer nothing
 * happens.
 */
#include "game/sorting_handler.h"

#include "platform/engine/mesh_renderer.h"
#include "platform/engine/reflection.h"

namespace td {

void SortingHandler::Start() {
    if (MeshRenderer* r = GetComponent<MeshRenderer>()) r->sortingOrder = sortingOrder;
}

TD_REGISTER_COMPONENT(SortingHandler) {
    type.Field("sortingOrder", &SortingHandler::sortingOrder);
}

}  // namespace td
