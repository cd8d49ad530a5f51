#pragma once
// RenderSettings: one per scene, its sky and fog. The sky material names the
// scenery theme: "Airport" (clear blue), "City" (dusk), "Desert" (warm haze).

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class RenderSettings : public Component {
  public:
    std::string skyMaterial = "Airport";
    bool fog = true;
    // The fog takes the colour the theme's sky has at the horizon, so the
    // distance fades into the sky; false fogs with `fogColor` instead.
    bool fogMatchesSky = true;
    Color fogColor{0.72f, 0.82f, 0.92f, 1.0f};
    float fogDensity = 0.004f;  // exponential-squared fog per metre

    // The first live settings: those of the scene on screen.
    static RenderSettings* current() { return LiveList<RenderSettings>::FirstLive(); }

  private:
    LiveList<RenderSettings>::Link live_{this};
};

}  // namespace td
