#pragma once
// AdsCheckSamplePage: the framework's ad diagnostics page (scene
// "AdsCheckPage"). Each button logs what it does and calls the page's
// single-network twin of the adapter (AdsDisplayCheck); the back button
// returns to the framework's sample menu, "MenuSample". No scene of the game
// leads here: only the sample menu does.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class AdsDisplayCheck;

class AdsCheckSamplePage : public Component {
  public:
    static constexpr const char* kSampleMenuScene = "MenuSample";

    Ref<AdsDisplayCheck> check;  // the twin on the page's object

    void FerrowInterstitialLoad();
    void FerrowInterstitialShow();
    void FerrowVideoShow();
    void FerrowValidate();
    void PellixInterstitialLoad();
    void PellixInterstitialShow();
    void PellixVideoLoad();
    void PellixVideoShow();
    void VantaInterstitialShow();
    void VantaVideoShow();
    void Back();

  private:
    AdsDisplayCheck* Check(const char* what);
};

}  // namespace td
