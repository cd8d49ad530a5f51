#pragma once
// SortingHandler: puts the renderer of its object's 3D text at
// `sortingOrder` in the order of transparent drawing, once at start, so
// labels in the world draw over the scenery behind them.

#include <cstdint>

#include "platform/engine/component.h"

namespace td {

class SortingHandler : public Component {
  public:
    int32_t sortingOrder = 0;

    void Start() override;
};

}  // namespace td
