#pragma once
// RateBtnHandler: on any button that opens the rate page. Once the player
// has answered the page ("IsRated"), the button stays non-interactive.

#include "framework/rate_page.h"
#include "platform/engine/component.h"

namespace td {

class RateBtnHandler : public Component {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

  private:
    void SetInteractable(bool interactable);
    RateSuccessEvent::Id subscription_ = 0;
};

}  // namespace td
