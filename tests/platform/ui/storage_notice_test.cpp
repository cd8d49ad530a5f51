/*
 * Checks the notice that StorageNotice::Show puts on screen: when it appears, that it lies above
 * the game's canvas yet lets taps through, and how long it stays. The tests call Show, run engine
 * frames and then look the notice up by object name, since it lives outside the fixture's own
 * canvas.
 */
#include "platform/ui/storage_notice.h"

#include <gtest/gtest.h>

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace td::testing {
namespace {

constexpr const char* kMessage =
    "Progress will not be kept: the save file is read-only (/home/ann/.local/share/tarmac-drift/"
    "prefs.db).";

class StorageNoticeTest : public UiTest {
  protected:
    // Searches anew on each call, so a null result after some frames means the notice is gone.
    static GameObject* NoticeObject() { return Object::Find("StorageNotice"); }
    static const Text* MessageText() {
        // Looks through the texts of the whole scene, so another text object named "Message" could
        // be returned instead.
        for (Text* text : Object::FindObjectsOfType<Text>()) {
            if (text->gameObject().name == "Message") return text;
        }
        return nullptr;
    }
};

TEST_F(StorageNoticeTest, NothingToTellShowsNothing) {
    EXPECT_EQ(StorageNotice::Show(""), nullptr);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(NoticeObject(), nullptr);
}

TEST_F(StorageNoticeTest, ShowsTheMessageOnTopWithoutCatchingPointers) {
    ASSERT_NE(StorageNotice::Show(kMessage), nullptr);
    engine.RunFrame(1.0f / 60.0f);
    GameObject* notice = NoticeObject();
    ASSERT_NE(notice, nullptr);
    EXPECT_GT(notice->GetComponent<Canvas>()->sortingOrder, canvas->sortingOrder);
    const Text* text = MessageText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, kMessage);

    // A tap on the band reaches the game's button beneath it.
    RectTransform& pause = Panel("PauseButton", Centered({0.0f, 320.0f}, {200.0f, 60.0f}));
    // The listener holds a reference to this counter, so it has to outlive the taps below.
    int clicks = 0;
    pause.gameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    engine.RunFrame(1.0f / 60.0f);
    events->PointerDown(0, {640.0f, 680.0f});
    events->PointerUp(0, {640.0f, 680.0f});
    events->ProcessPointerEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(StorageNoticeTest, GoesAfterItsSecondsOfRealTimeEvenWhilePausedAndAcrossASceneLoad) {
    SceneManager::RegisterScene("StorageNoticeNextScene", [](Scene&) {});
    StorageNotice::Show(kMessage);
    Time::SetTimeScale(0.0f);
    engine.RunFor(1.0f);
    engine.scenes().LoadScene("StorageNoticeNextScene");
    // This makes kShowSeconds - 0.5 seconds since Show, just short of the end; the next second
    // passes it by 0.5. With the time scale at zero, a countdown in scaled time would not end at
    // all.
    engine.RunFor(StorageNotice::kShowSeconds - 1.5f);
    EXPECT_NE(NoticeObject(), nullptr) << "gone too soon";
    engine.RunFor(1.0f);
    EXPECT_EQ(NoticeObject(), nullptr) << "still showing";
    // The time scale is static state, so it is put back for later tests.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace td::testing
