/*
 * Follows a reminder from the post to the tray. The SDK, a service of the engine, sends the
 * message as JSON to a loopback server that answers as the push service would. An accepted
 * reminder is saved in the preferences, DeliverDue moves it to the tray once the fake clock has
 * reached its time, and Open hands it to the game's handler. Answers arrive while frames run, so a
 * test has to settle its posts before it looks at the result. The later tests call the service and
 * the JSON readers directly.
 */
#include "platform/sdk/push/local_push_sdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/net/local_file_server.h"
#include "platform/net/loopback_server.h"
#include "platform/net/network.h"
#include "platform/net/studio_server.h"
#include "platform/net/web_client.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/push/push_json.h"
#include "platform/sdk/push/push_service.h"

namespace td::push {
namespace {

using namespace std::chrono_literals;

constexpr const char* kAppId = "5d1c6f3a-8b2e-4c71-9a4f-2e6b8d0c7f13";

// A reminder as the game builds it: data, contents, player ids, send_after.
PushMap Reminder(const DateTime& sendAfterUtc, const char* coins = "50") {
    // PushMap keeps entries in the order they are added, and one test compares the posted text
    // whole, so the order of these lines matters.
    PushMap m;
    // A null coins leaves the "data" entry out altogether instead of posting an empty one.
    if (coins) m.Add("data", PushMap().Add("coins", coins));
    m.Add("contents", PushMap().Add("en", "Your car misses you"));
    m.Add("include_player_ids", std::vector<std::string>{"player-1"});
    m.Add("send_after", sendAfterUtc.ToUniversalFull());
    return m;
}

class LocalPushSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        // Local time one hour ahead of UTC, so the UTC of "send_after" shows.
        clock_ = std::make_shared<FakeClock>(DateTime{2026, 1, 1, 12, 0, 0}, 60);
        WallClock::Install(clock_);
        PlayerPrefs::Install(nullptr);
        server_.routes().Post(kPushServicePath,
                              [this](const httplib::Request& req, httplib::Response& res) {
                                  LoopbackAnswer answer = AnswerPost(req.body, ServiceClock());
                                  {
                                      // The handler runs on a server thread while the tests read
                                      // posted_ on their own, so both sides take this lock.
                                      std::lock_guard lock(mutex_);
                                      posted_.push_back(req.body);
                                      contentType_ = req.get_header_value("Content-Type");
                                  }
                                  res.status = answer.status;
                                  res.set_content(answer.body, answer.contentType);
                              });
        // One request per connection: an idle keep-alive would hold up the stop.
        server_.routes().set_keep_alive_max_count(1);
        // Server first, then the redirect to its address, then the launch, so that the SDK finds
        // the loopback server from its start.
        server_.Start();
        StudioServer::Redirect(server_.Url("/"));
        NewLaunch();
    }
    void TearDown() override {
        // The engine goes first, while the redirect and the fake clock still hold, so nothing it
        // does on its way out meets the real server address or the system clock.
        engine_.reset();
        StudioServer::Redirect({});
        WallClock::UseSystemClock();
    }

    // Stands for quitting the game and starting it again: a new engine and so a new SDK, with
    // preferences, clock and server left as they were.
    void NewLaunch() {
        // Without this the new engine would be built while the old one still lives, since the
        // assignment below destroys the old one last.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        sdk().BeginInit(kAppId, "");
        sdk().EndInit();
    }
    LocalPushSdk& sdk() { return engine_->Service<LocalPushSdk>(); }

    // Frames until every post has its answer.
    void Settle() {
        // The wait lets the transfer finish, and the frame after it hands the answer to the
        // callbacks on this thread. The limit of 200 turns an answer that does not come into a
        // failed assertion instead of an endless loop.
        for (int i = 0; i < 200 && sdk().postsInFlight() > 0; ++i) {
            WebClient::Default().WaitForTransfers(2s);
            engine_->RunFrame(1.0f / 60.0f);
        }
        ASSERT_EQ(sdk().postsInFlight(), 0) << WebClient::Default().pendingCount();
    }
    struct Outcome {
        bool succeeded = false, failed = false;
        PushResponse response;
    };
    Outcome PostAndSettle(const PushMap& message) {
        // The callbacks hold a reference to this local, which is why the posts are settled before
        // it is returned.
        Outcome out;
        sdk().PostNotification(
            message,
            [&out](const PushResponse& r) {
                out.succeeded = true;
                out.response = r;
            },
            [&out](const PushResponse& r) {
                out.failed = true;
                out.response = r;
            });
        // PostNotification must return before either callback runs, and this holds for the offline
        // post as well.
        EXPECT_FALSE(out.succeeded || out.failed) << "answered before the network did";
        Settle();
        return out;
    }
    static std::string Field(const PushResponse& r, const std::string& key) {
        for (const auto& [k, v] : r)
            if (k == key) return v;
        // Marks a missing key, which an empty string would not tell apart from an empty value.
        return "(none)";
    }
    std::vector<std::string> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

    std::shared_ptr<FakeClock> clock_;
    test::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<std::string> posted_;
    std::string contentType_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(LocalPushSdkTest, PostsTheMessageAsJsonInItsOrderWithTheAppIdLast) {
    // Local time is 12:00 and one hour ahead, so UTC is 11:00, and 48 hours later is 11:00 on 3
    // January. A body with 12:00 in it would mean that local time had been sent.
    const DateTime sendAfter = WallClock::UtcNow().AddHours(48);
    Outcome out = PostAndSettle(Reminder(sendAfter));
    ASSERT_TRUE(out.succeeded) << Field(out.response, "errors");
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0],
              "{\"data\":{\"coins\":\"50\"},\"contents\":{\"en\":\"Your car misses you\"},"
              "\"include_player_ids\":[\"player-1\"],"
              "\"send_after\":\"Saturday, 03 January 2026 11:00:00\","
              "\"app_id\":\"5d1c6f3a-8b2e-4c71-9a4f-2e6b8d0c7f13\"}");
    EXPECT_EQ(contentType_, "application/json");
    EXPECT_EQ(Field(out.response, "status"), "200");
    EXPECT_EQ(Field(out.response, "id").size(), 36u);
    ASSERT_EQ(sdk().Pending().size(), 1u);
    EXPECT_EQ(sdk().Pending()[0].dueUtc, sendAfter);
}

TEST_F(LocalPushSdkTest, AReminderWithoutCoinsPostsNoData) {
    ASSERT_TRUE(PostAndSettle(Reminder(WallClock::UtcNow().AddHours(48), nullptr)).succeeded);
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].find("\"data\""), std::string::npos);
    EXPECT_EQ(posted()[0].rfind("{\"contents\":", 0), 0u) << posted()[0];
}

TEST_F(LocalPushSdkTest, TheServiceRefusesASendTimeInThePastAndNothingIsKept) {
    // One second is enough to be late. The refusal comes back as status 400 and leaves nothing
    // pending.
    Outcome out = PostAndSettle(Reminder(WallClock::UtcNow().AddSeconds(-1)));
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(Field(out.response, "status"), "400");
    EXPECT_TRUE(sdk().Pending().empty());
}

TEST_F(LocalPushSdkTest, OfflineAPostFailsAndTheDeviceHasNoToken) {
    Network::SetReachable(false);
    // Starts as "unset" so that an empty token proves the callback ran even with the network off.
    std::string token = "unset";
    sdk().IdsAvailable([&](const std::string&, const std::string& t) { token = t; });
    EXPECT_EQ(token, "");
    EXPECT_TRUE(PostAndSettle(Reminder(WallClock::UtcNow().AddHours(48))).failed);
    EXPECT_TRUE(posted().empty());
    // Reachability is set back for the second half of this test and for the tests that follow.
    Network::SetReachable(true);
    sdk().IdsAvailable([&](const std::string& user, const std::string& t) {
        token = t;
        EXPECT_EQ(user.size(), 36u);
    });
    EXPECT_FALSE(token.empty());
}

TEST_F(LocalPushSdkTest, PendingRemindersSurviveARestartAndArriveWhenDue) {
    ASSERT_TRUE(PostAndSettle(Reminder(WallClock::UtcNow().AddHours(48))).succeeded);
    // The saved reminder is due 48 hours on: at 47 hours nothing arrives, at 49 it does. The
    // launches in between show that it is read back from the preferences and not kept in the SDK
    // object.
    NewLaunch();
    clock_->AdvanceHours(47);
    EXPECT_EQ(sdk().DeliverDue(), 0);
    clock_->AdvanceHours(2);
    NewLaunch();
    EXPECT_EQ(sdk().DeliverDue(), 1);
    ASSERT_EQ(sdk().tray().size(), 1u);
    const PushNotification& n = sdk().tray()[0];
    EXPECT_EQ(n.body, "Your car misses you");
    ASSERT_TRUE(n.additionalData);
    ASSERT_NE(n.additionalData->Find("coins"), nullptr);
    EXPECT_EQ(*n.additionalData->Find("coins"), "50");
    EXPECT_TRUE(sdk().Pending().empty());
    EXPECT_EQ(sdk().DeliverDue(), 0) << "a delivered reminder arrives once";
}

TEST_F(LocalPushSdkTest, AnOpenedNotificationWaitsForTheHandler) {
    // Deliver puts a payload straight into the tray, without the network. Opening it before a
    // handler is set keeps the result, and setting the handler then releases it at once.
    sdk().Deliver(R"({"id":"n1","contents":{"en":"hi"},"data":{"coins":"25"}})");
    ASSERT_TRUE(sdk().Open());
    EXPECT_TRUE(sdk().tray().empty());
    std::string opened;
    sdk().SetNotificationOpenedHandler(
        [&](const OpenedResult& r) { opened = r.notification.notificationId; });
    EXPECT_EQ(opened, "n1");
    EXPECT_FALSE(sdk().Open()) << "nothing left in the tray";
}

TEST_F(LocalPushSdkTest, DamagedSavedRemindersAreDropped) {
    // The first text lacks its closing bracket, so it is not JSON and all of it is dropped. The
    // second is a proper list whose entries are judged one by one: "soon" is no time, 7 is no
    // object, and the third is kept. Its due time of 0 has long passed, so it is delivered at
    // once.
    PlayerPrefs::SetString(kPendingKey,
                           "[{\"due\": \"soon\"}, 7, {\"due\": 0, \"payload\": \"x\"}");
    EXPECT_TRUE(sdk().Pending().empty());
    PlayerPrefs::SetString(kPendingKey,
                           "[{\"due\": \"soon\"}, 7, {\"due\": 0, \"payload\": \"x\"}]");
    ASSERT_EQ(sdk().Pending().size(), 1u);
    EXPECT_EQ(sdk().DeliverDue(), 1);
    ASSERT_EQ(sdk().tray().size(), 1u);
    EXPECT_FALSE(sdk().tray()[0].additionalData) << "a payload that is no JSON has no data";
}

TEST(PushService, AnswersPostsAsTheRealServiceDoes) {
    const DateTime now{2026, 1, 1, 12, 0, 0};
    const std::string later = now.AddHours(48).ToUniversalFull();
    // The extra text goes between two members of the object and so has to bring its own leading
    // comma.
    auto body = [](const std::string& sendAfter, const std::string& extra = {}) {
        return "{\"contents\":{\"en\":\"x\"},\"include_player_ids\":[\"p\"],\"send_after\":\"" +
               sendAfter + "\"" + extra + ",\"app_id\":\"" + kAppId + "\"}";
    };
    struct Case {
        std::string body;
        int status;
    };
    // A send time equal to now is accepted and one second earlier is not. The date must have the
    // exact form, down to the two-digit day and the right weekday, and "data" must be an object.
    const Case cases[] = {
        {body(later), 200},
        {body(now.ToUniversalFull()), 200},
        {body(now.AddSeconds(-1).ToUniversalFull()), 400},
        {body("2026-01-03 12:00:00"), 400},
        {body("Friday, 03 January 2026 12:00:00"), 400},  // the 3rd is a Saturday
        {body("Saturday, 3 January 2026 12:00:00"), 400},
        {body(later, ",\"data\":[1]"), 400},
        {body(later, ",\"data\":{\"coins\":\"5\"}"), 200},
        {"{\"contents\":{\"en\":\"x\"},\"include_player_ids\":[],\"app_id\":\"" +
             std::string(kAppId) + "\"}",
         400},
        {"{\"contents\":{\"en\":\"x\"},\"include_player_ids\":[\"p\"],\"app_id\":\"nope\"}", 400},
        {"{\"include_player_ids\":[\"p\"],\"app_id\":\"" + std::string(kAppId) + "\"}", 400},
        {"not json", 400},
        {"[1,2]", 400},
        {std::string(70000, ' '), 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerPost(c.body, now).status, c.status) << c.body.substr(0, 200);
}

TEST(PushService, EveryLoopbackFileServerAnswersThePushPath) {
    std::string error;
    auto server = LocalFileServer::Start(std::filesystem::temp_directory_path(), error);
    ASSERT_TRUE(server) << error;
    // The first 17 characters of the base are the scheme, the loopback host and the colon, so the
    // rest begins with the port. stoi stops at the first character that is no digit.
    httplib::Client client("127.0.0.1", std::stoi(server->base().substr(17)));
    // Sets the service's time to noon, which makes the 11:59:59 in the post one second late.
    SetServiceClock(DateTime{2026, 1, 1, 12, 0, 0});
    auto past = client.Post(kPushServicePath,
                            "{\"contents\":{\"en\":\"x\"},\"include_player_ids\":[\"p\"],"
                            "\"send_after\":\"Thursday, 01 January 2026 11:59:59\",\"app_id\":\"" +
                                std::string(kAppId) + "\"}",
                            "application/json");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 400);
    EXPECT_NE(past->body.find("send_after is in the past"), std::string::npos);
}

TEST(PushJson, TheUFormReadsBackOnlyExactly) {
    const DateTime t{2026, 2, 28, 23, 5, 9};
    EXPECT_EQ(t.ToUniversalFull(), "Saturday, 28 February 2026 23:05:09");
    EXPECT_EQ(ParseUniversalFull(t.ToUniversalFull()), t);
    // An empty text, no time of day, a day that 2026 does not have, a misspelt month, text after
    // the end and an hour of 24: none is repaired, each gives no value.
    for (const char* bad :
         {"", "Saturday, 28 February 2026", "Saturday, 29 February 2026 23:05:09",
          "Saturday, 28 Februar 2026 23:05:09", "Saturday, 28 February 2026 23:05:09 Z",
          "Saturday, 28 February 2026 24:05:09"})
        EXPECT_FALSE(ParseUniversalFull(bad)) << bad;
}

TEST(PushJson, PayloadsThatAreNoObjectCarryNoData) {
    struct Case {
        const char* payload;
        bool hasData;
        const char* coins;  // null: no "coins"
    };
    // A number is turned into text, 25 into "25", and "abc" is passed on unjudged. Data that is a
    // string, or that sits in an object inside a list, counts as no data.
    const Case cases[] = {
        {R"({"id":"a","data":{"coins":"25"}})", true, "25"},
        {R"({"id":"a","data":{"coins":25}})", true, "25"},
        {R"({"id":"a","data":{"coins":-3}})", true, "-3"},
        {R"({"id":"a","data":{"coins":"abc"}})", true, "abc"},
        {R"({"id":"a","data":{"other":"1"}})", true, nullptr},
        {R"({"id":"a","data":"coins"})", false, nullptr},
        {R"({"id":"a"})", false, nullptr},
        {"coins=25", false, nullptr},
        {"", false, nullptr},
        {"[{\"data\":{\"coins\":\"25\"}}]", false, nullptr},
    };
    for (const Case& c : cases) {
        PushNotification n = ReadPayload(c.payload);
        EXPECT_EQ(n.additionalData.has_value(), c.hasData) << c.payload;
        // Without data there is no map to search, and the check above has already settled the
        // case.
        if (!n.additionalData) continue;
        const std::string* coins = n.additionalData->Find("coins");
        if (c.coins) {
            ASSERT_NE(coins, nullptr) << c.payload;
            EXPECT_EQ(*coins, c.coins) << c.payload;
        } else {
            EXPECT_EQ(coins, nullptr) << c.payload;
        }
    }
}

}  // namespace
}  // namespace td::push
