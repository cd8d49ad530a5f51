#pragma once
// GameControlSettings: the settings page. It picks the vehicle package's
// on-screen control type (touch buttons, steering wheel, tilt) for this run
// and moves a selection frame onto the chosen button, steps the saved master
// volume ("soundVolume") and switches the music ("musicKey") and the sound
// effects ("soundKey") on and off.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class Image;
class Text;

class GameControlSettings : public Component {
  public:
    Ref<GameObject> arrowBtn;     // touch buttons
    Ref<GameObject> steeringBtn;  // steering wheel
    Ref<GameObject> tiltBtn;      // tilt
    Ref<GameObject> selectedBox;  // the frame, moved onto the chosen button
    Ref<Image> volumeBarFill;     // fill amount = the saved volume
    // Optional captions of the two switches, kept reading ON or OFF.
    Ref<Text> musicBtnText;
    Ref<Text> soundBtnText;

    static constexpr float kCheckSettingsDelay = 0.5f;

    // Track 0 of the scene's audio manager follows the music switch; the
    // frame follows the control type 0.5 s later; the bar shows the volume.
    void Start() override;

    // 1 touch buttons, 2 steering wheel, 3 tilt; anything else does nothing.
    // Not saved: every run starts with the package's own type.
    void ChangeControls(int indx);
    // Adds `volumeChange` to the saved volume, clamped to 0..1, and applies it.
    void SetVolume(float volumeChange);
    // The music switch: off silences track 0 (it plays on); on brings it back.
    void CheckMusicBtn();
    // The sound-effect switch.
    void CheckSoundBtn();
    // Puts the frame on the button of the current control type.
    void CheckSettings();

    // The vehicle package's control type: 0 buttons, 1 tilt, 2 wheel.
    int controlType() const;

  private:
    void MoveFrameOnto(const Ref<GameObject>& button);
    void ShowSwitches();
};

}  // namespace td
