/*
 * Drives the web view without a browser: a test calls the view as the game would, then looks at
 * the overlay's objects, the opened links, the callbacks and the log. Links are checked first. An
 * accepted one goes to the installed device, or is just recorded when there is none, and a refused
 * one goes no further. Each test gets a new engine and overlay, while the device is installed
 * apart from them and has to be taken out again.
 */
#include "platform/sdk/webview/game_web_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/sdk/webview/web_view_overlay.h"
#include "platform/ui/text.h"

namespace td::webview {
namespace {

class GameWebViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        engine = std::make_unique<Engine>();
        overlay = &AddWebViewOverlay(engine->scenes().activeScene());
        Frames(1);
        // Asked for only after the overlay is in the scene and a frame has run. The cast gives
        // null if the current view is of another type, and the assertion then stops the test
        // before anything uses it.
        view = dynamic_cast<GameWebView*>(CurrentWebView());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        engine.reset();
        // Devices installed by the tests hold references to local variables of the test, so none
        // may stay installed after it.
        InstallDevice({});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    std::vector<std::string> Callbacks() {
        std::vector<std::string> names;
        for (const ActivityCallback& c : view->TakeCallbacks()) names.push_back(c.method);
        return names;
    }
    bool toastShowing() const { return overlay->toast->activeInHierarchy(); }

    std::unique_ptr<Engine> engine;
    WebViewOverlay* overlay = nullptr;
    GameWebView* view = nullptr;
};

// At 60 frames a second 110 frames are 1.83 s and 130 are 2.17 s, so the two checks stand on
// either side of two seconds. With time scale 0 a timer on scaled time would stand still and the
// toast would stay.
TEST_F(GameWebViewTest, AToastShowsForTwoSecondsOfRealTimeEvenWhenPaused) {
    Time::SetTimeScale(0.0f);
    view->ShowToastMessage("5 coins added");
    EXPECT_TRUE(toastShowing());
    EXPECT_EQ(overlay->toastText->text, "5 coins added");
    EXPECT_TRUE(Debug::Contains("Toast: 5 coins added"));
    Frames(110);
    EXPECT_TRUE(toastShowing());
    Frames(20);
    EXPECT_FALSE(toastShowing());
}

// True means that the link was accepted, not that a browser ran. The store link is recorded in its
// web form, which an ordinary browser can open.
TEST_F(GameWebViewTest, WithoutADeviceLinksAreRecordedNotStarted) {
    EXPECT_TRUE(view->OpenURL("market://details?id=com.corvane.citytaxi"));
    ASSERT_EQ(view->opened().size(), 1u);
    EXPECT_EQ(view->opened()[0],
              "https://play.google.com/store/apps/details?id=com.corvane.citytaxi");
    EXPECT_TRUE(Debug::Contains("browser not started in this run"));
}

TEST_F(GameWebViewTest, AnInstalledDeviceGetsTheCheckedAddressOnly) {
    std::vector<std::string> asked;
    // The first function opens an address and the second copies text. The second is left empty
    // because nothing is shared here.
    InstallDevice({[&](const std::string& url) {
                       asked.push_back(url);
                       return true;
                   },
                   {}});
    EXPECT_TRUE(view->OpenURL("https://corvane.example/games"));
    EXPECT_FALSE(view->OpenURL("https://corvane.example/$(reboot)"));
    EXPECT_FALSE(view->OpenURL("file:///etc/passwd"));
    EXPECT_EQ(asked, std::vector<std::string>{"https://corvane.example/games"});
    EXPECT_TRUE(Debug::Contains("refused link for the browser \"file:///etc/passwd\""));
}

TEST_F(GameWebViewTest, SharingCopiesTheTextAndLinkAndSaysSo) {
    std::string copied;
    InstallDevice({{}, [&](const std::string& text) {
                       copied = text;
                       return true;
                   }});
    view->FBShare("https://corvane.example/games/tarmac-drift", "Drift with me:");
    EXPECT_EQ(copied, "Drift with me: https://corvane.example/games/tarmac-drift");
    EXPECT_TRUE(toastShowing());
    EXPECT_EQ(overlay->toastText->text, GameWebView::kSharedToast);
}

// The link holds a quote and a newline. Refusing it drops the whole share: the text is not copied
// on its own, and no toast claims that it was.
TEST_F(GameWebViewTest, AHostileShareLinkCopiesNothing) {
    view->FBShare("https://corvane.example/\"\nrm -rf /", "Drift with me:");
    EXPECT_EQ(view->clipboard(), "");
    EXPECT_FALSE(toastShowing());
    EXPECT_TRUE(Debug::Contains("refused link for sharing"));
}

TEST_F(GameWebViewTest, TheMoreGamesPageGoesToTheBrowserAndTheViewReportsClosed) {
    view->showMoreGamesView("https://corvane.example/games", "com.corvane.tarmacdrift");
    EXPECT_EQ(view->opened(), std::vector<std::string>{"https://corvane.example/games"});
    EXPECT_EQ(Callbacks(), std::vector<std::string>{"vantahideWebView"});
}

TEST_F(GameWebViewTest, TheExitPageIsDrawnInTheGameAndAnswersByCallback) {
    view->LoadDummyExitView("https://corvane.example/exit");
    view->showExitView("https://corvane.example/exit", "com.corvane.tarmacdrift");
    EXPECT_TRUE(overlay->exitPage->activeInHierarchy());
    EXPECT_EQ(overlay->exitLinkText->text, "https://corvane.example/exit");
    overlay->MoreGamesClick();
    EXPECT_EQ(view->opened(), std::vector<std::string>{"https://corvane.example/exit"});
    overlay->StayClick();
    EXPECT_FALSE(overlay->exitPage->activeInHierarchy());
    EXPECT_EQ(Callbacks(), std::vector<std::string>{"vantahideWebView"});
    // Staying closes the page without using it up. It can be shown again, and quitting then
    // reports ExitApp.
    view->showExitView("https://corvane.example/exit", "com.corvane.tarmacdrift");
    overlay->QuitClick();
    EXPECT_FALSE(view->exitPageShowing());
    EXPECT_EQ(Callbacks(), (std::vector<std::string>{"vantahideWebView", "ExitApp"}));
}

// A refused link takes away only the link. The page still opens, with its link text empty and its
// more games button opening nothing, and the player can still close it.
TEST_F(GameWebViewTest, ARefusedExitLinkStillLeavesTheExitPageUsable) {
    view->LoadDummyExitView("javascript:alert(1)");
    EXPECT_EQ(view->preloadedExitLink(), "");
    view->showExitView("javascript:alert(1)", "com.corvane.tarmacdrift");
    EXPECT_TRUE(overlay->exitPage->activeInHierarchy());
    EXPECT_EQ(overlay->exitLinkText->text, "");
    overlay->MoreGamesClick();  // nothing to open
    EXPECT_TRUE(view->opened().empty());
    overlay->StayClick();
    EXPECT_FALSE(overlay->exitPage->activeInHierarchy());
}

}  // namespace
}  // namespace td::webview
