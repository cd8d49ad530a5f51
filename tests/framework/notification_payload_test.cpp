// Opened reminders: what their payloads pay, through the real framework
// objects (the reward dispatch and its coins popup).

#include <gtest/gtest.h>

#include "framework/framework_fixture.h"
#include "framework/notification_controller.h"
#include "platform/engine/object.h"
#include "platform/sdk/push/local_push_sdk.h"
#include "platform/sdk/push/notification_banner.h"
#include "platform/ui/text.h"

namespace td::testing {
namespace {

// Opens reminders on the full set of framework objects, so that a payment passes through the
// reward dispatch and shows in the saved coins and the popup.
class NotificationPayloadTest : public FrameworkTest {
  protected:
    push::LocalPushSdk& sdk() { return engine->Service<push::LocalPushSdk>(); }
    // Hands the payload straight to the controller, without the banner or a started push service.
    void Open(const std::string& payload) {
        NotificationController::instance->OpenPayload(payload);
    }
};

TEST_F(NotificationPayloadTest, PaysWhatThePayloadCarriesAtMostOnceAndWithinTheCap) {
    struct Case {
        const char* what;
        std::vector<std::string> payloads;  // opened one after another
        int paid;
        bool popup;
        const char* log;  // null: none expected
    };
    // Ids of paid reminders are remembered, so the ids differ from row to row; a reused one would
    // be refused as already paid. Digits in text are capped at 1000 even when they overflow 64
    // bits, while the bare number 1e30 is refused. Zero is valid: it pays nothing and still opens
    // the popup.
    const Case cases[] = {
        {"coins as text", {R"({"id":"a1","data":{"coins":"25"}})"}, 25, true, nullptr},
        {"coins as a number", {R"({"id":"a2","data":{"coins":25}})"}, 25, true, nullptr},
        {"zero coins", {R"({"id":"a3","data":{"coins":"0"}})"}, 0, true, nullptr},
        {"no data", {R"({"id":"b1","contents":{"en":"hi"}})"}, 0, false, "Additional Data == null"},
        {"not JSON", {"coins=25"}, 0, false, "Additional Data == null"},
        {"no coins", {R"({"id":"b2","data":{"gems":"5"}})"}, 0, false, nullptr},
        {"negative", {R"({"id":"b3","data":{"coins":"-50"}})"}, 0, false, "not a whole number"},
        {"negative number",
         {R"({"id":"b4","data":{"coins":-50}})"},
         0,
         false,
         "not a whole number"},
        {"fraction", {R"({"id":"b5","data":{"coins":"2.5"}})"}, 0, false, "not a whole number"},
        {"words", {R"({"id":"b6","data":{"coins":"lots"}})"}, 0, false, "not a whole number"},
        {"padded", {R"({"id":"b7","data":{"coins":" 25"}})"}, 0, false, "not a whole number"},
        {"true", {R"({"id":"b8","data":{"coins":true}})"}, 0, false, "not a whole number"},
        {"huge", {R"({"id":"c1","data":{"coins":"5000000"}})"}, 1000, true, "capped at 1000"},
        {"past 64 bits",
         {R"({"id":"c2","data":{"coins":"99999999999999999999999"}})"},
         1000,
         true,
         "capped at 1000"},
        {"huge number", {R"({"id":"c3","data":{"coins":1e30}})"}, 0, false, "not a whole number"},
        {"arrives twice",
         {R"({"id":"d1","data":{"coins":"40"}})", R"({"id":"d1","data":{"coins":"40"}})"},
         40,
         true,
         "was paid already"},
        {"two reminders",
         {R"({"id":"e1","data":{"coins":"40"}})", R"({"id":"e2","data":{"coins":"10"}})"},
         50,
         true,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Clear();
        // A popup left open by the row before would make the check for this row pass or fail for
        // the wrong reason.
        if (popupOpen()) popup().Close();
        // The total grows over the rows, so only the difference is compared.
        const int before = coins();
        for (const std::string& p : c.payloads) {
            // Delivered first, so the tray holds something and finding it empty after the opening
            // shows that it was cleared.
            sdk().Deliver(p);
            Open(p);
            EXPECT_TRUE(sdk().tray().empty()) << "the tray is cleared after every opening";
        }
        EXPECT_EQ(coins() - before, c.paid);
        EXPECT_EQ(popupOpen(), c.popup);
        if (c.log) {
            EXPECT_TRUE(Debug::Contains(c.log));
        }
        if (c.popup) {
            // Reminder rewards use the text for watching, whatever the reminder itself said.
            EXPECT_EQ(popup().Desc->text, "Thank you for Watching!");
        }
    }
}

TEST_F(NotificationPayloadTest, APaidReminderStaysPaidAfterARestart) {
    Open(R"({"id":"r1","data":{"coins":"30"}})");
    EXPECT_EQ(coins(), 30);
    // A new launch on the same saved data.
    engine.reset();
    // PlayerPrefs is not installed again, so the coins and the record of paid ids outlive the
    // engine. The same id then pays nothing: the total stays at 30 and does not become 60.
    engine = std::make_unique<Engine>();
    Network::SetReachable(false);
    AddFrameworkObjects(engine->scenes().activeScene());
    Frames(1);
    Open(R"({"id":"r1","data":{"coins":"30"}})");
    EXPECT_EQ(coins(), 30);
}

TEST_F(NotificationPayloadTest, TheBannerOpensTheDeliveredReminderPaidWhenTheServiceStarts) {
    sdk().Deliver(R"({"id":"f1","contents":{"en":"Your coins are here"},"data":{"coins":"25"}})");
    push::NotificationBanner* banner = Object::FindObjectOfType<push::NotificationBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->showing());
    EXPECT_EQ(banner->body->text, "Your coins are here");
    // Opened before the controller has set its handler, so the opening has to be kept by the SDK.
    // Were it dropped, the player would lose the 25 coins.
    banner->OpenClick();
    EXPECT_FALSE(banner->showing());
    EXPECT_EQ(coins(), 0) << "the push service has not started";
    // Setting the opened handler during the start hands over the waiting reminder, so the payment
    // follows within this call and no frame is run.
    NotificationController::instance->initNotivoLocally();
    EXPECT_EQ(coins(), 25) << "paid once the controller's handler is set";
    EXPECT_TRUE(popupOpen());
}

}  // namespace
}  // namespace td::testing
