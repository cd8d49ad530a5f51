#pragma once
// Canvas: the root of an interface tree. Its object is placed at the centre of
// the reference canvas so that the world coordinates of everything below it
// are canvas coordinates. Canvases draw in ascending sortingOrder (creation
// order on a tie); later ones draw on top and receive pointers first.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class Canvas : public Component {
  public:
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    // Puts the canvas object back on the centre of the reference canvas at
    // scale 1; Awake does it, builders that need world coordinates before the
    // scene runs may call it.
    void PlaceOnScreen();

    // Live canvases (awoken, active and enabled) in draw order, bottom first. Fills
    // `out` without allocating once it has grown to the scene's canvas count.
    static void CollectInDrawOrder(std::vector<Canvas*>& out);

  private:
    LiveList<Canvas>::Link constructed_{this};  // every canvas, live or not
};

}  // namespace td
