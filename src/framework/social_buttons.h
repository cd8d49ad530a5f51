#pragma once
// The social follow buttons. SocialBtnsController (a scene singleton of the
// boot scene, hidden until opened) shows at most one of its four buttons, the
// next in the rotation ("ScocialBtnType") whose page has not been followed
// yet ("FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"); a
// click follows it through the facade, which pays its reward 2 s later, and
// the next one not followed shows at once. A followed service is never
// offered again, so each pays once, across launches.
//
// The five handler components are single buttons a scene may place: a click
// calls their facade operation with RewardCoins, every time.

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class AdManager;
class GameObject;
class Text;

class SocialBtnsController : public Component {
  public:
    static Ref<SocialBtnsController> instance;

    Ref<GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    Ref<Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int32_t FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0,
            InstagramRewardCoins = 0;
    int32_t BtnType = 0;  // 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
    bool IsFoundPossibility = false;

    void Awake() override;
    // Each enabling after its first frame opens it; the enabling of its
    // creation does not, so building it hidden moves no rotation.
    void OnEnable() override;
    void Start() override { started_ = true; }
    void Open();
    void Close();
    void hideAllBtns();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

  private:
    bool opening_ = false;
    bool started_ = false;
};

// A button on its own object that calls one facade link operation.
class SocialLinkHandler : public Component {
  public:
    int32_t RewardCoins = 0;
    void Start() override;

  protected:
    virtual void Follow(AdManager& ads) = 0;
};

class FBShareHandler : public SocialLinkHandler {
    void Follow(AdManager& ads) override;
};
class FBLikeHandler : public SocialLinkHandler {
    void Follow(AdManager& ads) override;
};
class YoutubeSubscribeHandler : public SocialLinkHandler {
    void Follow(AdManager& ads) override;
};
class TwitterFollowHandler : public SocialLinkHandler {
    void Follow(AdManager& ads) override;
};
class InstagramFollowHandler : public SocialLinkHandler {
    void Follow(AdManager& ads) override;
};

}  // namespace td
