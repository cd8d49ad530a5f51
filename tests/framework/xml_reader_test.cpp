// The remote configuration against a loopback server: both files applied and
// their pictures fetched, and every server fault leaving the settings as they
// were. Time limits are short so that the slow cases stay fast.

#include "framework/xml_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/ad_manager.h"
#include "framework/framework_objects.h"
#include "framework/lc_more_games.h"
#include "framework/notification_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/loopback_server.h"
#include "platform/net/network.h"
#include "platform/net/png_bytes.h"
#include "platform/net/studio_server.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"

namespace td {
namespace {

using namespace std::chrono_literals;

// The values differ from the defaults so that an applied file can be told from an ignored one:
// Addelay is 45 against a default of 90, and RotationType is 2_3 against 1, 2, 3. Pictures 1 and 3
// share an address on purpose, to check that it is downloaded once.
constexpr const char* kCommon = R"(<GameData>
  <PopUpLvls RateInLvls="3_8_15" ShareInLvls="5" />
  <Coins RateCoins="150" ShareCoins="100" />
  <AdType RotationType="2_3" RotationRewardType="3_1" />
  <Desc RateDesc="Rate us" ShareDesc="Share us" />
  <Addelay lcaddelay="2.5" lfaddelay="1.5" prelfdelay="0.5" upldelay="5" Addelay="45" />
  <shareLink urlFB="https://corvane.example/share" />
  <AdIn pages="1_2" />
  <Notification notivo="common-app_common-project" />
  <moregames mgImgLink1="@/img/a.png" mgLinkto1="market://details?id=a"
             mgImgLink2="@/img/b.png" mgLinkto2="market://details?id=b"
             mgImgLink3="@/img/a.png" mgLinkto3="market://details?id=c" />
</GameData>)";

// Holds a node for this game beside a common one. Their pictures differ in size, 32 x 16 against 2
// x 2, so the size of the loaded picture tells which node was used.
constexpr const char* kCategory = R"(<games>
  <com.corvane.tarmacdrift mimg="@/img/menu.png" linkto="market://details?id=x"
      MgLink="https://corvane.example/games" exitLink="https://corvane.example/exit"
      notivo="own-app_own-project" />
  <common mimg="@/img/common.png" linkto="l" MgLink="m" exitLink="e" />
</games>)";

class XmlReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        auto& r = server_.routes();
        r.set_keep_alive_max_count(1);  // no idle connection holds up the server's stop
        // One catch-all route answers from files_, and it counts a request even when the answer is
        // 404. It runs on a server thread while the test thread edits the same maps, hence the
        // mutex. Content providers are merely stored here and run after the handler returns, so a
        // slow one does not hold the lock.
        r.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            it->second(res);
        });
        server_.Start();
        // base_ must be set before the first Serve call, which writes it into the text in place of
        // each `@`.
        base_ = server_.Url("");
        StudioServer::Redirect(base_ + "/");
        Serve("/allcomman.xml", kCommon);
        Serve("/categoryxmls/Driving.xml", kCategory);
        ServeBytes("/img/a.png", test::PngBytes(8, 4));
        ServeBytes("/img/b.png", test::PngBytes(6, 6));
        ServeBytes("/img/menu.png", test::PngBytes(32, 16));
        ServeBytes("/img/common.png", test::PngBytes(2, 2));
    }
    void TearDown() override {
        // The engine goes first, while the server its downloads talk to is still up and the
        // redirect is still in place.
        engine_.reset();
        StudioServer::Redirect({});
    }

    // `@` in a served file stands for the server's address.
    void Serve(const std::string& path, std::string text) {
        // The search resumes at the start of the inserted address, so the loop ends only if base_
        // itself contains no `@`.
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
            text.replace(at, 1, base_);
        ServeBytes(path, std::move(text));
    }
    void ServeBytes(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        // The body is captured by value, so the answer outlives the caller's string. Pictures are
        // sent as text/xml too, and they still load in the tests below, so the content type does
        // not decide whether a picture is accepted.
        files_[path] = [body](httplib::Response& res) { res.set_content(body, "text/xml"); };
    }
    void ServeWith(const std::string& path, std::function<void(httplib::Response&)> answer) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(answer);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Indexing adds a zero entry for a path that was never requested, so the result is 0
        // rather than an error.
        return hits_[path];
    }

    // The boot scene's framework objects, with short download limits.
    void Boot(bool network = true) {
        // The new engine is built before the assignment releases the old one. A test that boots
        // twice must reset engine_ first, or two engines would exist at once.
        engine_ = std::make_unique<Engine>();
        Network::SetReachable(network);
        AddFrameworkObjects(engine_->scenes().activeScene());
        XMLReader& reader = *XMLReader::instance;
        // The limits can be set only once AddFrameworkObjects has created the reader, and no frame
        // has run yet at this point.
        reader.fileLimits = {64u << 10, 400ms, 400ms, 0};
        reader.imageLimits = {64u << 10, 400ms, 400ms, 1024};
    }
    // Frames until `done` holds or a few seconds of real time have passed.
    bool RunUntil(const std::function<bool()>& done) {
        // The deadline uses the real clock because the downloads take real time, while each pass
        // moves game time by a fixed 1/60 s. The short sleep gives the server and download threads
        // room to work.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine_->RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool Logged(const std::string& fragment) { return Debug::Contains(fragment); }

    AdManager& ads() { return *AdManager::instance; }
    NotificationController& push() { return *NotificationController::instance; }

    test::LoopbackServer server_;
    std::string base_;
    std::mutex mutex_;
    std::map<std::string, std::function<void(httplib::Response&)>> files_;
    std::map<std::string, int> hits_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(XmlReaderTest, WithoutANetworkTheDefaultsStayForTheWholeLaunch) {
    Boot(false);
    // 120 frames of 1/60 s make two seconds of game time.
    for (int i = 0; i < 120; ++i) engine_->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(Logged("No Internet Connection to get XML data"));
    EXPECT_EQ(Hits("/allcomman.xml") + Hits("/categoryxmls/Driving.xml"), 0);
    EXPECT_EQ(ads().AdDelay, 90);
    EXPECT_EQ(ads().RotationAdsList, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ads().MenuAdImgLink, "");
    EXPECT_FALSE(Logged("initNotivoLocally")) << "the category loader's push start is skipped";
}

// Closing the game takes the framework down without reading a reference
// to an object already gone (each singleton lets go of its own instance).
TEST_F(XmlReaderTest, ClosingTheGameReadsNoStaleReference) {
    Boot(false);
    for (int i = 0; i < 10; ++i) engine_->RunFrame(1.0f / 60.0f);
    engine_.reset();
    EXPECT_FALSE(Logged("was read after its target was destroyed"));
    EXPECT_EQ(XMLReader::instance.Peek(), nullptr);
}

TEST_F(XmlReaderTest, BothFilesAreAppliedAndTheirPicturesFetched) {
    Boot();
    ASSERT_TRUE(RunUntil(
        [&] { return ads().menuAdImg && ads().MgImgList.size() == 3 && ads().MgImgList[2]; }));
    EXPECT_EQ(ads().AdDelay, 45);
    EXPECT_EQ(ads().RotationAdsList, (std::vector<int32_t>{2, 3}));
    // The file's "1_2" replaces just the first two entries. The defaults are 1, 0, 0, 4, 0, 6, so
    // the last four stay 0, 4, 0, 6.
    EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 6>{1, 2, 0, 4, 0, 6}));
    EXPECT_EQ(ads().MenuAdImgLink, base_ + "/img/menu.png");
    EXPECT_EQ(ads().ExitLink, "https://corvane.example/exit");
    EXPECT_EQ(ads().menuAdImg->width, 32);
    EXPECT_EQ(ads().menuAdImg->height, 16);
    EXPECT_EQ(ads().MgImgList[0]->width, 8);
    EXPECT_EQ(ads().MgImgList[1]->width, 6);
    // This compares the pointers, so both slots must hold the same texture object. The single hit
    // below confirms that no second download took place.
    EXPECT_EQ(ads().MgImgList[2], ads().MgImgList[0]) << "the same address is copied";
    EXPECT_EQ(Hits("/img/a.png"), 1);
    EXPECT_EQ(XMLReader::instance->NextMGIndex, 3);
    EXPECT_EQ(XMLReader::instance->mainNodeName(), "GameData");
    EXPECT_EQ(XMLReader::instance->mainMenuAdNodeName(), "games");
    EXPECT_EQ(XMLReader::instance->moreGamesNodeName(), "moregames");
    EXPECT_TRUE(Logged("---------- found"));
    EXPECT_TRUE(Logged("initNotivoLocally"));
    // Either file may land first; the category file's own id is the one kept
    // when it came last, the common one otherwise.
    EXPECT_TRUE(push().NotivoAppID == "own-app" || push().NotivoAppID == "common-app");
    ASSERT_NE(LCMoreGames::instance.get(), nullptr);
    EXPECT_TRUE(LCMoreGames::instance->IsCreatedMGList);
    EXPECT_EQ(LCMoreGames::instance->MgListCount, 3);
    EXPECT_EQ(LCMoreGames::instance->MGList[1]->GetComponent<Image>()->texture, ads().MgImgList[1]);
    EXPECT_FALSE(ads().IsMenuLoaded) << "no welcome gift taken yet: the boot wait stands";
}

TEST_F(XmlReaderTest, ThePictureOpensTheMenuAtOnceOnceTheGiftWasTaken) {
    // Set before Boot so that it is already saved when the picture arrives. It is the one
    // difference in setup from the test above, where IsMenuLoaded stays false.
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Boot();
    ASSERT_TRUE(RunUntil([&] { return ads().IsMenuLoaded; }));
    EXPECT_NE(ads().menuAdImg, nullptr);
    EXPECT_TRUE(Logged("opening the menu scene as the menu-ad picture has arrived"));
}

TEST_F(XmlReaderTest, ServerFaultsLeaveTheSettingsAsTheyWere) {
    ServeWith("/500", [](httplib::Response& res) { res.status = 500; });
    // The path redirects to itself, so the request ends only if the client stops following.
    ServeWith("/loop", [](httplib::Response& res) { res.set_redirect("/loop"); });
    ServeWith("/trickle", [](httplib::Response& res) {
        // One byte every 20 ms for 100 writes takes about two seconds. No single gap comes near
        // the 400 ms limits, so the download has to be stopped by its total time.
        res.set_chunked_content_provider("text/xml", [](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 100; ++i) {
                std::this_thread::sleep_for(20ms);
                // A failed write means the client has gone, and returning false frees the server
                // thread early.
                if (!sink.write("<", 1)) return false;
            }
            sink.done();
            return true;
        });
    });
    ServeWith("/cut", [](httplib::Response& res) {
        res.set_content_provider(5000, "text/xml",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0)
                                         return false;  // closes the connection mid-body
                                     // Announces 5000 bytes but sends 200. Those 200 already
                                     // contain the complete PopUpLvls and AdType elements, so the
                                     // checks on RatingPopInLevels and RotationAdsList below would
                                     // catch a partly received file being applied.
                                     sink.write(kCommon, 200);
                                     return true;
                                 });
    });
    // 200u << 10 is 204800 bytes, above the 64u << 10 = 65536 that Boot puts in fileLimits.
    ServeBytes("/huge", std::string(200u << 10, ' '));
    ServeBytes("/notxml", "<html><body>Service Unavailable</body>");
    ServeBytes("/empty", "");
    struct Case {
        const char* path;
        // The log line tells the two kinds of failure apart: a transfer that failed logs "error
        // DoSomething", while a body that arrived whole but could not be parsed logs "Error
        // loading".
        const char* log;
    };
    const Case cases[] = {
        {"/missing.xml", "---------- error DoSomething"},  // 404
        {"/500", "---------- error DoSomething"},
        {"/loop", "---------- error DoSomething"},
        {"/trickle", "---------- error DoSomething"},
        {"/cut", "---------- error DoSomething"},
        {"/huge", "---------- error DoSomething"},
        {"/notxml", "----------------Error loading :\n"},
        {"/empty", "----------------Error loading :\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this, the line logged by the previous case would satisfy the wait below at once.
        Debug::Clear();
        Boot();
        // Boot makes a new AdManager each time, so the address is replaced after it and before the
        // first frame. The category file stays good, which is why the checks below read settings
        // that come from the common file.
        ads().AllCommonUrl = base_ + c.path;
        ASSERT_TRUE(RunUntil([&] { return Logged(c.log); }));
        EXPECT_EQ(ads().AdDelay, 90);
        EXPECT_TRUE(ads().RatingPopInLevels.empty());
        EXPECT_EQ(ads().RotationAdsList, (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 6>{1, 0, 0, 4, 0, 6}));
        EXPECT_EQ(XMLReader::instance->mainNodeName(), "");
        engine_.reset();
    }
}

TEST_F(XmlReaderTest, AnUnreadableCategoryFileStillStartsThePushService) {
    // The text breaks off inside an attribute, so it downloads well but does not parse. The push
    // start must still happen, unlike in the launch without a network, where it is skipped.
    Serve("/categoryxmls/Driving.xml", "<games><common mimg=");
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Logged("initNotivoLocally"); }));
    EXPECT_TRUE(Logged("----------------Error loading :\n"));
    EXPECT_EQ(ads().MenuAdImgLink, "");
}

TEST_F(XmlReaderTest, BadPicturesAreLeftOutAndOtherSchemesNeverFetched) {
    ServeBytes("/img/menu.png", "<not a picture/>");
    ServeBytes("/img/b.png", test::PngBytes(40000, 1));
    Boot();
    ASSERT_TRUE(RunUntil([&] {
        // Slot 2 shares its address with slot 0 and is filled even though picture 1 fails, so one
        // bad picture does not stop the ones after it.
        return Logged("menuAd not loaded=") && ads().MgImgList.size() == 3 && ads().MgImgList[2];
    }));
    EXPECT_TRUE(Logged("menuAd not loaded=not an image"));
    EXPECT_EQ(ads().menuAdImg, nullptr);
    EXPECT_EQ(ads().MgImgList[1], nullptr);
    EXPECT_TRUE(Logged("more-games image 1 not loaded: image of 40000 x 1 px is larger"));
    EXPECT_NE(ads().MgImgList[0], nullptr);

    // The last entry names a host but no scheme, so it must be refused like the others rather than
    // completed with http.
    const char* schemes[] = {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "javascript:alert(1)",
                             "data:image/png;base64,AAAA", "//127.0.0.1/a.png"};
    for (const char* url : schemes) {
        SCOPED_TRACE(url);
        Debug::Clear();
        // This file has no node for the game itself, so the menu picture address has to come from
        // the common node.
        Serve("/categoryxmls/Driving.xml", std::string("<games><common mimg='") + url +
                                               "' linkto='l' MgLink='m' exitLink='e'/></games>");
        std::string common = kCommon;
        // 11 is the length of "@/img/b.png". Just the second picture changes, so the first and
        // third still load and slot 2 can end the wait.
        common.replace(common.find("@/img/b.png"), 11, url);
        Serve("/allcomman.xml", common);
        engine_.reset();
        Boot();
        ASSERT_TRUE(RunUntil([&] {
            return Logged("menuAd not loaded=") && ads().MgImgList.size() == 3 &&
                   ads().MgImgList[2];
        }));
        EXPECT_TRUE(Logged("menuAd not loaded=not an http or https address"));
        EXPECT_TRUE(Logged("more-games image 1 not loaded: not an http or https address"));
        EXPECT_EQ(ads().MenuAdImgLink, url) << "kept as written, never fetched";
        EXPECT_EQ(ads().MgImgList[1], nullptr);
    }
}

}  // namespace
}  // namespace td
