// A routine waits on a download with co_await and resumes in a later frame,
// once the engine's web request system has completed it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/loopback_server.h"
#include "platform/net/network.h"
#include "platform/net/web_request.h"

namespace td {
namespace {

// Fetches url when started and keeps the outcome for the test to read. The tests set url after
// AddComponent, so they rely on Start running later, within a frame.
class ConfigReader : public Component {
  public:
    std::string url;
    std::string received;
    std::string error;
    bool finished = false;

    void Start() override { StartCoroutine(Fetch()); }

  private:
    Routine Fetch() {
        // The local shared pointer lives in the coroutine's frame, which keeps the request alive
        // while the routine is suspended.
        std::shared_ptr<WebRequest> request = WebRequest::GetText(url);
        co_await AwaitJob(request);
        received = request->text();
        error = request->error();
        // Set last, so whoever sees it true can read both strings.
        finished = true;
    }
};

TEST(WebRequestRoutine, ResumesWithTheDownloadedText) {
    test::LoopbackServer server;
    server.routes().Get("/common.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<AdManager/>", "text/xml");
    });
    server.Start();

    Engine engine;
    auto& reader =
        engine.scenes().activeScene().CreateObject("XMLReader").AddComponent<ConfigReader>();
    reader.url = server.Url("/common.xml");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames have to run for the routine to resume. The short sleep gives the transfer real time
    // between them, and the deadline ends the loop if no answer comes.
    while (!reader.finished && std::chrono::steady_clock::now() < deadline) {
        engine.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(reader.finished);
    EXPECT_EQ(reader.error, "");
    EXPECT_EQ(reader.received, "<AdManager/>");
}

TEST(WebRequestRoutine, WithTheNetworkOffTheRoutineSeesTheFailure) {
    Engine engine;
    Network::SetReachable(false);
    auto& reader =
        engine.scenes().activeScene().CreateObject("XMLReader").AddComponent<ConfigReader>();
    reader.url = "http://127.0.0.1:1/common.xml";
    // No sleep and no clock here: the failure doesn't depend on a transfer, so three frames must
    // be enough for the routine to start, wait and resume.
    for (int frame = 0; frame < 3 && !reader.finished; ++frame) engine.RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(reader.finished);
    // The text is that of the reachability switch, not of a refused connection, and the routine
    // resumes normally with the error in the request.
    EXPECT_EQ(reader.error, "network unreachable");
    EXPECT_EQ(reader.received, "");
}

}  // namespace
}  // namespace td
