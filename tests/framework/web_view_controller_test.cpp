/*
 * Drives the web view controller and the ad facade directly, then checks what reached the game's
 * web view: pages opened, links preloaded, text copied and toasts shown. Answers from a page come
 * back as messages, so the tests that wait for one run a frame before they read the flags. The
 * social tests also step game time, because a follow or a share pays its coins about two seconds
 * after the call.
 */
#include "framework/web_view_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_fixture.h"
#include "platform/sdk/webview/game_web_view.h"
#include "platform/sdk/webview/web_view_overlay.h"
#include "platform/ui/text.h"

namespace td::testing {
namespace {

// The cast reaches the members the tests inspect, such as opened() and presenter(). The result is
// dereferenced at once, so the current web view must already be a GameWebView.
webview::GameWebView& View() {
    return *dynamic_cast<webview::GameWebView*>(webview::CurrentWebView());
}

class WebViewControllerTest : public FrameworkTest {
  protected:
    WebViewController& web() { return *WebViewController::instance; }
};

TEST_F(WebViewControllerTest, TheBackKeyOpensTheExitPageThenClosesIt) {
    ads().ExitLink = "https://corvane.example/exit";
    web().BackPressedAction();
    EXPECT_TRUE(web().showExitView);
    EXPECT_TRUE(View().exitPageShowing());
    web().BackPressedAction();
    EXPECT_FALSE(web().showExitView);
    EXPECT_FALSE(View().exitPageShowing());
}

TEST_F(WebViewControllerTest, TheBackKeyWithTheMoreGamesPageShowingHidesItFirst) {
    // Both flags are set by hand, with no page opened, so that one key press has two things it
    // could close. It must clear showWebView and leave showExitView for the next press.
    web().showWebView = true;
    web().showExitView = true;
    web().BackPressedAction();
    EXPECT_FALSE(web().showWebView);
    EXPECT_TRUE(web().showExitView);
}

TEST_F(WebViewControllerTest, MoreGamesOpensTheFacadesPageAndTheCallbackClearsTheFlag) {
    ads().MgLink = "https://corvane.example/more";
    ads().ShowMoreGames();
    EXPECT_TRUE(web().showWebView);
    EXPECT_EQ(View().opened(), std::vector<std::string>{"https://corvane.example/more"});
    Frames(1);  // the activity's callback arrives as a message
    EXPECT_FALSE(web().showWebView);
}

TEST_F(WebViewControllerTest, TheExitPagesQuitAnswerQuitsTheGame) {
    web().BackPressedAction();
    View().presenter()->QuitClick();
    Frames(1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_FALSE(web().showExitView);
}

TEST_F(WebViewControllerTest, OpenLinkChecksThePackageName) {
    web().OpenLink("com.corvane.citytaxi");
    // The quote, semicolon and space are not part of a package name. opened() still holds one
    // entry afterwards, so the name is refused before a page is opened.
    web().OpenLink("x\"; reboot");
    EXPECT_EQ(View().opened(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.corvane.citytaxi"});
    EXPECT_TRUE(Debug::Contains("refused link"));
}

TEST_F(WebViewControllerTest, PreloadsTheGivenExitLinkAndTheMoreGamesPage) {
    ads().MgLink = "https://corvane.example/more";
    // The exit link comes from the argument, while the more-games link is read from the facade's
    // MgLink, which therefore has to be set first.
    web().LoadDummyUrls("https://corvane.example/exit");
    EXPECT_EQ(View().preloadedExitLink(), "https://corvane.example/exit");
    EXPECT_EQ(View().preloadedMoreGamesLink(), "https://corvane.example/more");
}

TEST_F(WebViewControllerTest, TheFacadesToastIsTheControllersToast) {
    ads().ShowToast("+1 Fuel Successful...");
    EXPECT_TRUE(Debug::Contains("Toast: +1 Fuel Successful..."));
    EXPECT_EQ(View().presenter()->toastText->text, "+1 Fuel Successful...");
}

struct FollowCase {
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*follow)(AdManager&, int32_t);
    const char* page;
    const char* usedKey;
};

class SocialLinks : public FrameworkTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(SocialLinks, OpenThePageMarkItFollowedAndPayTwoSecondsLater) {
    const FollowCase& c = GetParam();
    PlayerPrefs::SetInt("totalMoney", 10);
    c.follow(ads(), 25);
    EXPECT_EQ(View().opened(), std::vector<std::string>{c.page});
    EXPECT_EQ(PlayerPrefs::GetString(c.usedKey), "true");
    // The two waits bracket the payment: after 1.9 s the balance is still 10, and after 2.1 s it
    // is 10 + 25 = 35.
    Seconds(1.9f);
    EXPECT_EQ(coins(), 10);
    Seconds(0.2f);
    EXPECT_EQ(coins(), 35);
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(popup().Desc->text, "Thank you for Sharing!");
}

INSTANTIATE_TEST_SUITE_P(
    Services, SocialLinks,
    ::testing::Values(FollowCase{[](AdManager& a, int32_t c) { a.YoutubeSubscribe(c); },
                                 AdManager::kYoutubePage, "YoutubeUsed"},
                      FollowCase{[](AdManager& a, int32_t c) { a.TwitterFollow(c); },
                                 AdManager::kTwitterPage, "TwitterUsed"},
                      FollowCase{[](AdManager& a, int32_t c) { a.FBLike(c); },
                                 AdManager::kFacebookPage, "FacebookUsed"},
                      FollowCase{[](AdManager& a, int32_t c) { a.InstagramFollow(c); },
                                 AdManager::kInstagramPage, "InstagramUsed"}));

TEST_F(WebViewControllerTest, SharingWithoutARewardCopiesTheLinkAndPaysNothing) {
    PlayerPrefs::SetInt("totalMoney", 10);
    ads().FacebookShare(0);
    EXPECT_EQ(View().clipboard(), std::string(AdManager::kShareText) + " " + ads().ShareUrl);
    // Three seconds is past the two-second payment delay, so an unchanged 10 means no payment was
    // queued. The second share, with a reward of 40, brings the balance to 50.
    Seconds(3.0f);
    EXPECT_EQ(coins(), 10);
    ads().FacebookShare(40);
    Seconds(2.1f);
    EXPECT_EQ(coins(), 50);
}

}  // namespace
}  // namespace td::testing
