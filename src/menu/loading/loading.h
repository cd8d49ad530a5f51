#pragma once
// Loading: the component of the loading scene. A scene change asks for
// "Loading" and names its destination in Loading::nextlevel (LoadThrough does
// both); the loading scene draws its first frame (bar, 0%, a tip), then loads
// the destination in the background and follows the load on its bar and
// percentage until the destination replaces it.
//
// A destination the build does not have would leave the player on this
// screen for good, so such a load goes to the menu instead, with an error.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class AsyncOperation;
class Image;
class Text;

class Loading : public Component {
  public:
    // Time the first frame gets before the background load begins.
    static constexpr float kNextSceneDelay = 0.1f;
    // The load reports 0 .. 0.9; these stretch it so the bar and text end full.
    static constexpr float kBarScale = 1.15f;
    static constexpr float kPercentScale = 1.115f;

    // The scene to load next; survives scene changes, never cleared.
    static inline std::string nextlevel;
    Ref<Image> fillBar;  // fill amount 0..1
    // The running background load, owned by the engine's scene manager; null
    // until the load begins.
    AsyncOperation* AsyncOperationObj = nullptr;
    float progressScaleValue = 0.0f;  // last fill written to the bar
    static inline Ref<Loading> instance;
    Ref<Text> progressTxt;              // the percentage
    Ref<Text> hintTxt;                  // the tip line
    std::vector<std::string> hintTxts;  // the tips, at least one
    static inline Ref<Loading> _instance;

    // _instance, found among the loaded scenes when empty.
    static Loading* Instance();

    // Asks for "Loading" and names `destination` as the scene it goes on to.
    static void LoadThrough(std::string_view destination);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Begins the background load of `nextlevel` (run by name after the delay).
    void NextScene();

    bool loadStarted() const { return AsyncOperationObj != nullptr; }

    // The bar's fill and the printed percentage for a load progress p.
    static float BarFill(float progress);
    static int PercentShown(float progress);

  private:
    int percentWritten_ = -1;
};

}  // namespace td
