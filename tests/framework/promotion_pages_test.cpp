/*
 * Checks two displays that move on by one at each opening and keep their place in PlayerPrefs: the
 * social buttons, which skip services already followed, and the more-games strip, which steps
 * through its picture slots. The parameterised tests write the stored place first, because Open
 * reads it to choose what to show, and then compare the active objects and the place written back.
 * The strip also needs its pictures and its slot list before it is opened. A last test covers a
 * strip with no pictures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/lc_more_games.h"
#include "framework/social_buttons.h"
#include "framework_fixture.h"
#include "platform/engine/texture.h"

namespace td::testing {
namespace {

// The stored number is where the search begins, and afterwards it is one past the button shown.
// From 2 with Twitter, Instagram and Facebook followed, the search passes 2, 3 and 0, shows 1 and
// stores 2.
struct RotationCase {
    int stored;
    const char* followed[4];  // Facebook, YouTube, Twitter, Instagram; null: absent
    int shown;                // -1: none
    int storedAfter;
};

class SocialRotation : public FrameworkTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(SocialRotation, ShowsTheNextServiceNotFollowed) {
    const RotationCase& c = GetParam();
    const char* keys[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
    PlayerPrefs::SetInt("ScocialBtnType", c.stored);
    // A null entry leaves its key unwritten, which is a different case from a key holding some
    // other text.
    for (int i = 0; i < 4; ++i)
        if (c.followed[i]) PlayerPrefs::SetString(keys[i], c.followed[i]);
    SocialBtnsController& social = *SocialBtnsController::instance;
    social.Open();
    const Ref<GameObject>* buttons[] = {&social.FacebookBtn, &social.YoutubeBtn, &social.TwitterBtn,
                                        &social.InstagramBtn};
    // With shown at -1 no index matches, so the same loop demands that the four buttons are
    // hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*buttons[i])->activeSelf(), i == c.shown) << "button " << i;
    EXPECT_EQ(social.IsFoundPossibility, c.shown >= 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SocialRotation,
    ::testing::Values(RotationCase{0, {}, 0, 1}, RotationCase{1, {nullptr, "true"}, 2, 3},
                      RotationCase{4, {}, 0, 1}, RotationCase{3, {}, 3, 4},
                      RotationCase{2, {"true", nullptr, "true", "true"}, 1, 2},
                      RotationCase{0, {"true", "true", "true", "true"}, -1, 0},
                      // a position below 0 starts over instead of counting up for ever
                      RotationCase{-2000000000, {}, 0, 1},
                      // keys that are neither "true" nor "false" count as followed, and the
                      // search gives up rather than looping
                      RotationCase{0, {"yes", "yes", "yes", "yes"}, -1, 0},
                      RotationCase{0, {"yes", "yes", "yes", nullptr}, 3, 4}));

// The stored number is the slot shown last, not the next one, so 0 leads to slot 1. A missing,
// negative or too large number leads to slot 0.
struct StripCase {
    int stored;  // "LastShownMGIndex"; INT32_MIN: absent
    int pictures;
    int shown;
};

class StripOpening : public FrameworkTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripOpening, ShowsTheSlotAfterTheLastShown) {
    const StripCase& c = GetParam();
    if (c.stored != INT32_MIN) PlayerPrefs::SetInt("LastShownMGIndex", c.stored);
    // Empty textures are enough here, since the strip is judged by which slot is active.
    for (int i = 0; i < c.pictures; ++i) ads().MgImgList.push_back(std::make_shared<Texture2D>());
    LCMoreGames& strip = *LCMoreGames::instance;
    // The slots must exist before Open picks one. Asking for 12 still gives ten, which is why 8
    // moves on to 9 and 9 wraps to 0.
    strip.CreateMGList(c.pictures);
    strip.Open();
    for (size_t i = 0; i < strip.MGList.size(); ++i)
        EXPECT_EQ(strip.MGList[i]->activeSelf(), static_cast<int>(i) == c.shown) << "slot " << i;
    EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripOpening,
                         ::testing::Values(StripCase{INT32_MIN, 3, 0}, StripCase{0, 3, 1},
                                           StripCase{2, 3, 0}, StripCase{-7, 3, 0},
                                           StripCase{40, 3, 0},
                                           // more pictures than slots: the slots there are
                                           StripCase{9, 12, 0}, StripCase{8, 12, 9}));

TEST_F(FrameworkTest, TheStripStaysHiddenWithoutPictures) {
    LCMoreGames::instance->Open();
    EXPECT_FALSE(LCMoreGames::instance->gameObject().activeSelf());
    // An opening that shows nothing must not write a position either, or the next real opening
    // would start from a slot nobody saw.
    EXPECT_FALSE(PlayerPrefs::HasKey("LastShownMGIndex"));
}

}  // namespace
}  // namespace td::testing
