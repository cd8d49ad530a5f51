#pragma once
// TotalEnergy: a fuel display, "count/max" and a bar. The first display of a
// fresh install grants the starting fuel; every refresh cuts a count above
// the tank back to 10, the one place the count is bounded.
//
// On start it shows the stored count as it is and refreshes 0.1 s later.
// Placed on the object of a refill timer it also refreshes when the timer
// adds fuel ("GainSomethingByTime"), so the display never lags the count.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Image;
class Text;

class TotalEnergy : public Component {
  public:
    static constexpr float kFirstRefreshDelay = 0.1f;

    Ref<Text> totalEnergy;  // count + "/" + maxEnergy
    int32_t maxEnergy = 10;
    Ref<Image> energyBar;               // fill count / maxEnergy
    Ref<GameObject> fuelUsedAnimation;  // optional, activated when fuel is spent

    void Start() override;

    void AssignHealth();
    void ShowAnim();
    void GainSomethingByTime() { AssignHealth(); }

    // Every display of the run, shown or hidden.
    static LiveList<TotalEnergy>::Walk All() { return LiveList<TotalEnergy>::All(); }

  private:
    void Show(int32_t count);

    LiveList<TotalEnergy>::Link constructed_{this};
};

}  // namespace td
