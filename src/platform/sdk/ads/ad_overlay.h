#pragma once
// AdOverlay: how a simulated ad looks in the window. A full-screen card for
// the studio's other games, the network's name, a countdown, and a close
// button once the ad may be closed; a rewarded video says plainly that the
// reward comes after the video finishes, and closing it earlier skips it.
// The game under it is paused (time scale and sound) while it shows, and
// both are put back exactly as they were when it closes.
//
// It sits on its own canvas above every page and advances the simulated
// networks each frame (their clock runs on unscaled time). A session whose
// end is scripted (the scenario steering) closes itself.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td {

class Button;
class GameObject;
class Scene;
class Text;

namespace ads {

class AdOverlay : public Component {
  public:
    static constexpr int kCanvasOrder = 900;  // above every page and popup

    Ref<GameObject> root;  // shown while an ad is on screen
    Ref<Text> title, network, countdown, note;
    Ref<GameObject> closeBtn;
    Ref<Text> closeLabel;

    void Awake() override;
    void Update() override;

    void Present(const AdSession& session);
    // The player's close: a video closed before its end is skipped.
    void CloseClick();

    bool showing() const { return session_.id != 0; }

  private:
    void End(VideoEnd end);
    void Refresh();

    AdSession session_;
    float elapsed_ = 0;
    float savedTimeScale_ = 1, savedVolume_ = 1;
};

// Builds the overlay on a canvas object of its own ("AdOverlayCanvas") and
// makes it the presenter of this engine's simulated networks.
AdOverlay& AddAdOverlay(Scene& scene);

}  // namespace ads
}  // namespace td
