/*
 * Checks how reminders are timed, worded and posted, with a recording SDK and a fixed clock in
 * place of the real ones. A scheduling pass reads the stored time of the last reminder, works out
 * what is missing from the chain and posts it one message at a time, going on when the SDK
 * answers. The stored time, the first-launch flag and the index of the next text live in
 * PlayerPrefs and carry from pass to pass. The tests compare them with the messages the fake SDK
 * kept; the expected hours rest on an interval of 48 hours.
 */
#include "framework/notification_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "framework/ad_manager.h"
#include "framework/notification_app_ids.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/push/push_json.h"
#include "platform/sdk/push/push_service.h"

namespace td {
namespace {

using push::PushMap;
using RT = NotificationController::RewardType;

// An SDK that records what it is asked and answers posts at once (or holds them).
class FakePushSdk : public push::IPushSdk {
  public:
    // Call names in the order they came, so that a test can compare the whole start-up sequence at
    // once.
    std::vector<std::string> calls;
    std::vector<PushMap> posts;
    std::string token = "token";
    // Read at the moment of each post, so a test can change it while a chain is under way.
    enum class Answer { Succeed, Fail, Hold } answer = Answer::Succeed;
    // Success callbacks waiting to be run by the test. Each holds its own copy of the callback,
    // because the parameter is gone once PostNotification returns.
    std::vector<std::function<void()>> held;

    void SetLogLevel(push::LogLevel, push::LogLevel) override { calls.push_back("SetLogLevel"); }
    void BeginInit(const std::string& appId, const std::string&) override {
        calls.push_back("BeginInit " + appId);
    }
    void SetNotificationReceivedHandler(ReceivedHandler) override { calls.push_back("Received"); }
    void SetNotificationOpenedHandler(OpenedHandler) override { calls.push_back("Opened"); }
    void EndInit() override { calls.push_back("EndInit"); }
    void SetInFocusDisplaying(push::InFocusDisplay d) override {
        // Any other mode is recorded without its name, so a wrong mode fails the comparison of the
        // start-up order.
        calls.push_back(d == push::InFocusDisplay::Notification ? "InFocus Notification"
                                                                : "InFocus");
    }
    void AddPermissionObserver(std::function<void(const push::PermissionChange&)>) override {
        calls.push_back("Permission");
    }
    void AddSubscriptionObserver(std::function<void(const push::SubscriptionChange&)>) override {
        calls.push_back("Subscription");
    }
    void AddEmailSubscriptionObserver(
        std::function<void(const push::EmailSubscriptionChange&)>) override {
        calls.push_back("Email");
    }
    push::PermissionSubscriptionState GetPermissionSubscriptionState() override {
        calls.push_back("State");
        return {"Authorized", true, "player-1"};
    }
    void IdsAvailable(IdsCallback callback) override {
        calls.push_back("Ids");
        // Calls back before returning, so no frames are needed. An empty token plays the part of a
        // device that is not registered.
        callback("player-1", token);
    }
    void PostNotification(const PushMap& message, ResponseCallback ok,
                          ResponseCallback failed) override {
        calls.push_back("Post");
        // Kept before answering, because the answer can post the next message from inside this
        // call. Recorded afterwards, a chain of 48, 96 and 144 hours would appear in reverse.
        posts.push_back(message);
        if (answer == Answer::Succeed)
            ok({{"status", "200"}});
        else if (answer == Answer::Fail)
            failed({{"status", "400"}});
        else
            held.push_back([ok] { ok({{"status", "200"}}); });
    }
    void ClearNotifications() override { calls.push_back("Clear"); }
};

class NotificationControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        clock_ = std::make_shared<FakeClock>(kNow, 60);
        // Installed before the engine is built, so whatever the objects read from the clock at
        // their start is already the fixed time.
        WallClock::Install(clock_);
        PlayerPrefs::Install(nullptr);
        engine_ = std::make_unique<Engine>();
        GameObject& facade = engine_->scenes().activeScene().CreateObject("AdManager");
        facade.AddComponent<AdManager>();
        GameObject& object = engine_->scenes().activeScene().CreateObject("NotificationController");
        controller_ = &object.AddComponent<NotificationController>();
        // Set before the first frame, so that whatever the controller asks for at its start goes
        // to the fake. The controller is handed a plain pointer, and the fixture keeps the object
        // alive.
        controller_->UseSdk(&sdk_);
        // The three lists run in parallel by index: entry 1 is "Coins are waiting", of type Coins,
        // with 25 coins. Adding a text means adding to all three.
        controller_->LocalNotifications = {"Come back", "Coins are waiting", "Drift again"};
        controller_->RewardTypeList = {RT::None, RT::Coins, RT::None};
        controller_->RewardCoins = {0, 25, 0};
        engine_->RunFrame(1.0f / 60.0f);
        // Drops what the start-up frame recorded, so a test sees only the calls it causes itself.
        sdk_.calls.clear();
    }
    void TearDown() override {
        // The controller points at sdk_, which is declared after engine_ and so would be destroyed
        // before it. Resetting the engine here ends the controller while the fake still exists.
        engine_.reset();
        // The clock is shared by the whole process; left installed, the fixed time would reach
        // later tests.
        WallClock::UseSystemClock();
    }

    // "send_after" of each post, in hours from now.
    std::vector<double> PostedHours() const {
        // Reads the times back from the message text. With the clock at 10 March 09:00, a message
        // for 12 March 09:00 gives 48. Text that cannot be parsed gives -1e9, which matches no
        // expected value.
        std::vector<double> hours;
        for (const PushMap& m : sdk_.posts) {
            auto at = push::ParseUniversalFull(m.Find("send_after")->text);
            hours.push_back(at ? (*at - WallClock::UtcNow()) / 3600.0 : -1e9);
        }
        return hours;
    }
    static std::string Stored() { return PlayerPrefs::GetString("NotificationTime"); }
    // Uses the text form of DateTime, the same one the stored value is compared in, so a change of
    // that format shows up in these tests.
    static std::string InHours(double h) { return kNow.AddHours(h).ToString(); }

    static constexpr DateTime kNow{2026, 3, 10, 9, 0, 0};
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<Engine> engine_;
    FakePushSdk sdk_;
    NotificationController* controller_ = nullptr;
};

TEST_F(NotificationControllerTest, StartsThePushServiceInOrderWithTheCategorysId) {
    AdManager::instance->Game_Category = AdManager::GameCategory::Racing;
    controller_->initNotivoLocally();
    const std::vector<std::string> expected = {std::string("BeginInit ") + kRacingPushAppId,
                                               "Received",
                                               "Opened",
                                               "EndInit",
                                               "InFocus Notification",
                                               "Permission",
                                               "Subscription",
                                               "Email",
                                               "State",
                                               "Ids",
                                               "Post"};
    // Compared as a whole because the order matters: the handlers are set between BeginInit and
    // EndInit, and the first reminder is posted only after the ids are known.
    EXPECT_EQ(sdk_.calls, expected);
    controller_->initNotivoLocally();
    EXPECT_EQ(sdk_.calls.size(), expected.size()) << "the service starts once per launch";
}

TEST_F(NotificationControllerTest, TheRemoteApplicationIdComesFirst) {
    // An id set here wins over the one that belongs to the game category.
    controller_->NotivoAppID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    controller_->initNotivoLocally();
    ASSERT_FALSE(sdk_.calls.empty());
    EXPECT_EQ(sdk_.calls[0], "BeginInit 7c9e6679-7425-40de-944b-e07fc1f90ae7");
}

TEST(NotificationAppIds, SixIdsOneSharedByActionTappingAndOther) {
    using C = AdManager::GameCategory;
    std::set<std::string> ids;
    for (C c : {C::Driving, C::Simulation, C::Action, C::Racing, C::Casual, C::Tapping, C::Match3,
                C::Other}) {
        const std::string id = PushAppIdFor(c);
        // The local answer names app_id in its body when it objects to the id, so a body without
        // that word means the format was accepted.
        EXPECT_EQ(push::AnswerPost("{\"app_id\":\"" + id + "\"}", {}).body.find("app_id"),
                  std::string::npos)
            << id << " is not a GUID";
        ids.insert(id);
    }
    // Eight categories, three of which share one id: 8 - 2 = 6.
    EXPECT_EQ(ids.size(), 6u);
    // The std::string on one side makes this a comparison of text, even where the other side is a
    // plain character pointer.
    EXPECT_EQ(std::string(PushAppIdFor(C::Action)), PushAppIdFor(C::Tapping));
    EXPECT_EQ(std::string(PushAppIdFor(C::Action)), PushAppIdFor(C::Other));
}

TEST(NotificationMessage, KeysInTheOrderOfThePostMessage) {
    const DateTime at{2026, 1, 3, 11, 0, 0};
    // The whole JSON text is compared, which fixes the order of the keys as well as their values.
    // The coins travel as the text "25", not as a number.
    EXPECT_EQ(push::ToJson(NotificationController::BuildReminderMessage("Coins are waiting",
                                                                        RT::Coins, 25, "p1", at)),
              "{\"data\":{\"coins\":\"25\"},\"contents\":{\"en\":\"Coins are waiting\"},"
              "\"include_player_ids\":[\"p1\"],\"send_after\":\"Saturday, 03 January 2026 "
              "11:00:00\"}");
    // The amount is 25 here too, but the type is None, so the data entry is left out: the type
    // decides, not the amount.
    EXPECT_EQ(push::ToJson(NotificationController::BuildReminderMessage("Come back", RT::None, 25,
                                                                        "p1", at)),
              "{\"contents\":{\"en\":\"Come back\"},\"include_player_ids\":[\"p1\"],"
              "\"send_after\":\"Saturday, 03 January 2026 11:00:00\"}");
}

// The scheduling pass: what is posted and stored, launch by launch.
TEST_F(NotificationControllerTest, SchedulingPassesAsTable) {
    struct Case {
        const char* what;
        int T;
        const char* stored;  // null: first launch ever
        std::vector<double> posted;
        double storedAfter;  // hours from now; NaN: left as it was
        const char* log;
    };
    // NaN never equals itself, so the rows that use it are recognised with isnan and not with ==.
    const double kSame = std::nan("");
    // Named strings, because the table keeps only their c_str pointers; temporaries would be gone
    // before the loop reads them.
    const std::string h38 = InHours(38), hMinus2 = InHours(-2), h94 = InHours(94),
                      h60 = InHours(60), h139 = InHours(139), h200 = InHours(200),
                      past = InHours(-24 * 365 * 3);
    // A stored time 94 h ahead is the second reminder of a chain, so a chain of 3 lacks one,
    // posted at 94 + 48 = 142. At 139 h all three are pending. At 60 h with a chain of 1, the time
    // is beyond the 48 h the chain can reach, so the chain starts again from now; 200 h against
    // 144 is the same case.
    const Case cases[] = {
        {"first launch", 1, nullptr, {48}, 48, nullptr},
        {"first launch, chain of 3", 3, nullptr, {48, 96, 144}, 144, nullptr},
        {"10 h after: pending within an interval", 1, h38.c_str(), {}, kSame, nullptr},
        {"50 h after: passed", 1, hMinus2.c_str(), {48}, 48, nullptr},
        {"chain of 3 topped up", 3, h94.c_str(), {142}, 142, nullptr},
        {"chain of 3 all pending", 3, h139.c_str(), {}, kSame, "is pending; none posted"},
        {"clock moved back", 1, h60.c_str(), {48}, 48, "lies beyond the chain"},
        {"clock moved back, chain of 3",
         3,
         h200.c_str(),
         {48, 96, 144},
         144,
         "lies beyond the chain"},
        {"unreadable", 1, "soon", {48}, 48, "is not a time"},
        {"empty", 1, "", {48}, 48, "is not a time"},
        {"far past", 1, past.c_str(), {48}, 48, "far in the past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the first-launch flag and the text index. A row without a stored time would
        // otherwise not be a first launch.
        PlayerPrefs::Current().DeleteAll();
        Debug::Clear();
        sdk_.posts.clear();
        controller_->TotalNotivationsCount = c.T;
        if (c.stored) {
            PlayerPrefs::SetString("firstTime", "false");
            PlayerPrefs::SetString("NotificationTime", c.stored);
        }
        controller_->GetTimeNSetNotification();
        // The fake answers at once, so the whole chain has been posted by the time the call
        // returns.
        EXPECT_EQ(PostedHours(), c.posted);
        // Rows that expect no change must have a stored text, since a null pointer cannot be
        // turned into a string here.
        EXPECT_EQ(Stored(),
                  std::isnan(c.storedAfter) ? std::string(c.stored) : InHours(c.storedAfter));
        EXPECT_EQ(PlayerPrefs::GetString("firstTime"), "false");
        if (c.log) {
            EXPECT_TRUE(Debug::Contains(c.log));
        }
    }
}

TEST_F(NotificationControllerTest, TextsInOrderWrappingWithCoinsOnlyOnCoinReminders) {
    // Starting at index 1 of three texts, the posts use 1, 2 and 0, and the index saved for the
    // next pass is 1 again.
    PlayerPrefs::SetInt("LastUsedNotificationID", 1);
    controller_->TotalNotivationsCount = 3;
    controller_->GetTimeNSetNotification();
    ASSERT_EQ(sdk_.posts.size(), 3u);
    EXPECT_EQ(sdk_.posts[0].Find("contents")->map[0].text, "Coins are waiting");
    ASSERT_NE(sdk_.posts[0].Find("data"), nullptr);
    EXPECT_EQ(sdk_.posts[0].entries[0].key, "data");
    EXPECT_EQ(sdk_.posts[0].Find("data")->map[0].text, "25");
    EXPECT_EQ(sdk_.posts[1].Find("contents")->map[0].text, "Drift again");
    EXPECT_EQ(sdk_.posts[1].Find("data"), nullptr);
    EXPECT_EQ(sdk_.posts[2].Find("contents")->map[0].text, "Come back");
    EXPECT_EQ(PlayerPrefs::GetInt("LastUsedNotificationID"), 1);
    // A stored index past the list starts it again.
    PlayerPrefs::SetInt("LastUsedNotificationID", 9);
    // Index 9 is beyond the three texts, so the first one is used. A count of 0 is raised to one
    // post.
    controller_->SetNotification(0);
    ASSERT_EQ(sdk_.posts.size(), 4u) << "SetNotification(0) posts one";
    EXPECT_EQ(sdk_.posts[3].Find("contents")->map[0].text, "Come back");
}

TEST_F(NotificationControllerTest, AFailedPostStoresTheAnchorAndNoTokenStoresNothing) {
    PlayerPrefs::SetString("firstTime", "false");
    PlayerPrefs::SetString("NotificationTime", InHours(-5));
    sdk_.answer = FakePushSdk::Answer::Fail;
    controller_->GetTimeNSetNotification();
    EXPECT_TRUE(Debug::Contains("Notification Falied to post"));
    // The old time had passed, so the chain is anchored at now. The post meant for 48 h failed and
    // the stored time stays at the anchor, which the next pass counts from.
    EXPECT_EQ(Stored(), InHours(0));
    PlayerPrefs::SetString("NotificationTime", InHours(-5));
    // With an empty token the pass stops before posting and before storing, so the time 5 h in the
    // past is left for a later try. The posts are cleared because the fake kept the failed message
    // too.
    sdk_.token.clear();
    sdk_.posts.clear();
    controller_->GetTimeNSetNotification();
    EXPECT_TRUE(Debug::Contains("Error Device not recognised"));
    EXPECT_TRUE(sdk_.posts.empty());
    EXPECT_EQ(Stored(), InHours(-5));
}

TEST_F(NotificationControllerTest, ASecondPassWhileTheChainPostsIsSkipped) {
    sdk_.answer = FakePushSdk::Answer::Hold;
    controller_->TotalNotivationsCount = 2;
    controller_->GetTimeNSetNotification();
    // The first post is still unanswered, so this pass must not start a second chain; without the
    // guard, the reminder for 48 h would be posted twice.
    controller_->GetTimeNSetNotification();
    EXPECT_EQ(sdk_.posts.size(), 1u);
    EXPECT_TRUE(Debug::Contains("still posting"));
    // Changed before the held answer is released: that answer posts the second message from inside
    // the call, and it too must be answered for the chain to end.
    sdk_.answer = FakePushSdk::Answer::Succeed;
    sdk_.held[0]();
    EXPECT_EQ(PostedHours(), (std::vector<double>{48, 96}));
    EXPECT_FALSE(controller_->posting());
}

TEST_F(NotificationControllerTest, CheckNotificationTimeAdvancesWithoutPosting) {
    NotificationController::SetLasttime(kNow);
    // Three intervals from the stored time: 0 + 3 * 48 = 144 h. The next call passes 0, which
    // counts as one, and gives 144 + 48 = 192 h.
    controller_->checkNotificationTime(3);
    EXPECT_EQ(Stored(), InHours(144));
    controller_->checkNotificationTime(0);
    EXPECT_EQ(Stored(), InHours(192)) << "at least one interval";
    EXPECT_TRUE(sdk_.posts.empty());
    clock_->AdvanceHours(200);
    // 200 h on the clock less the stored 192 h leaves 8 h, returned in seconds and positive once
    // the stored time has passed.
    EXPECT_DOUBLE_EQ(controller_->GetFromLastTimer(), 8 * 3600.0);
}

}  // namespace
}  // namespace td
