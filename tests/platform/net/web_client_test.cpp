/*
 * Checks downloads by WebClient against a real HTTP server on the loopback address, whose routes
 * give plain, redirected, oversized and late answers. Send starts a transfer and hands back a
 * shared WebRequest; the transfer ends in the background, but the request turns done when
 * DispatchCompleted runs on the test's thread. Finish plays the part of the engine's frame loop by
 * pumping that call, after which the tests read the status, error and body. With the network
 * switched off, a request skips this path and is done as Send returns.
 */
#include "platform/net/web_client.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/engine/engine.h"
#include "platform/net/loopback_server.h"
#include "platform/net/network.h"
#include "platform/net/png_bytes.h"

namespace td {
namespace {

using namespace std::chrono_literals;

class WebClientTest : public testing::Test {
  protected:
    void SetUp() override {
        auto& r = server_.routes();
        r.Get("/common.xml", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("<AdManager AdDelay=\"30\"/>", "text/xml");
        });
        r.Get("/menuAd.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(kPicture, "image/png");
        });
        r.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/common.xml");
        });
        // Sent with its length known up front, 65536 bytes, unlike the chunked route below, where
        // the same amount arrives without a declared total and a limit has to be checked as the
        // data comes in.
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(4096, 'y');
                for (int i = 0; i < 16; ++i) {
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                }
                sink.done();
                return true;
            });
        });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 200 ms timeout and the 50 ms wait used below, yet well within
            // Finish's 10 s.
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
        server_.Start();
    }

    // Pumps the client as the engine does each frame, until the request is done.
    void Finish(const std::shared_ptr<WebRequest>& request) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            // Without this call the request would not turn done, however long the loop waited.
            client_.DispatchCompleted();
            std::this_thread::sleep_for(2ms);
        }
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(request->isDone()) << request->url() << " never completed";
    }

    // Static, so that the route lambdas can use it without a capture.
    static inline const std::string kPicture = test::PngBytes(3, 2);
    test::LoopbackServer server_;
    // Atomic because the handlers raise it on the server's threads while a test reads it on its
    // own.
    std::atomic<int> hits_{0};
    // Declared last, so it is destroyed first, while the server is still up.
    WebClient client_;
};

TEST_F(WebClientTest, DownloadsTextAndImageBytes) {
    auto text = client_.Send(server_.Url("/common.xml"), WebRequestKind::Text);
    auto image = client_.Send(server_.Url("/menuAd.png"), WebRequestKind::Image);
    EXPECT_FALSE(text->isDone()) << "completion waits for the main thread";
    EXPECT_EQ(client_.pendingCount(), 2);
    Finish(text);
    Finish(image);

    EXPECT_TRUE(text->succeeded()) << text->error();
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(text->text(), "<AdManager AdDelay=\"30\"/>");
    EXPECT_TRUE(image->succeeded()) << image->error();
    EXPECT_EQ(image->kind(), WebRequestKind::Image);
    EXPECT_EQ(std::string(image->bytes().begin(), image->bytes().end()), kPicture);
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture()->width, 3);
    EXPECT_EQ(image->texture()->height, 2);
    ASSERT_EQ(image->texture()->rgba.size(), 3u * 2u * 4u);
    // The default colour 0xff3366cc is stored from its high byte down: red ff, green 33, blue 66,
    // alpha cc.
    EXPECT_EQ(image->texture()->rgba[0], 0xff);
    EXPECT_EQ(image->texture()->rgba[1], 0x33);
    EXPECT_EQ(image->texture()->rgba[3], 0xcc);
    EXPECT_EQ(text->texture(), nullptr) << "a text is never decoded";
    EXPECT_EQ(client_.pendingCount(), 0);
}

TEST_F(WebClientTest, AnImageThatIsNoPictureOrTooLargeFails) {
    auto& r = server_.routes();
    r.Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<GameData/>", "image/png");
    });
    r.Get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
        // The first half keeps a valid PNG start, so this covers data that breaks off, not data of
        // another kind.
        res.set_content(kPicture.substr(0, kPicture.size() / 2), "image/png");
    });
    r.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::PngBytes(40000, 1), "image/png");
    });
    r.Get("/empty.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "image/png");
    });
    struct Case {
        const char* path;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"/text.png", "not an image"},
        {"/cut.png", "not an image"},
        {"/wide.png", "40000 x 1 px is larger than 4096 px a side"},
        {"/empty.png", "not an image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = client_.Send(server_.Url(c.path), WebRequestKind::Image);
        Finish(request);
        // A 200 answer is not enough for an image: it has to decode and fit the size limit, or the
        // bytes are dropped too.
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << request->error();
        EXPECT_EQ(request->texture(), nullptr);
        EXPECT_TRUE(request->bytes().empty());
    }
}

TEST_F(WebClientTest, WaitForTransfersReturnsOnceEverySentOneHasEnded) {
    auto a = client_.Send(server_.Url("/common.xml"), WebRequestKind::Text);
    auto b = client_.Send(server_.Url("/menuAd.png"), WebRequestKind::Image);
    // Waits for the transfers without completing the requests; the dispatch on the next line does
    // that and returns how many it completed.
    EXPECT_TRUE(client_.WaitForTransfers(10s));
    EXPECT_EQ(client_.DispatchCompleted(), 2) << "both were in before the dispatch";
    EXPECT_TRUE(a->succeeded());
    EXPECT_TRUE(b->succeeded());
    auto slow = client_.Send(server_.Url("/slow"), WebRequestKind::Text);
    EXPECT_FALSE(client_.WaitForTransfers(50ms)) << "the slow one is still running";
    Finish(slow);
}

TEST_F(WebClientTest, FollowsARedirect) {
    auto request = client_.Send(server_.Url("/moved"), WebRequestKind::Text);
    Finish(request);
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "<AdManager AdDelay=\"30\"/>");
}

TEST_F(WebClientTest, FailuresAreReportedWithoutABody) {
    struct Case {
        const char* name;
        std::string url;
        WebRequestLimits limits;
        const char* errorFragment;
        long responseCode;
    };
    // Response code 200 stays on a body refused by the limit, since the headers had arrived; 0
    // stands for no answer received. The limit of 10000 is below the 65536 bytes of both big
    // routes.
    const Case cases[] = {
        {"missing file", server_.Url("/nothing-here.xml"), {}, "404", 404},
        {"too large", server_.Url("/big"), {.maxBytes = 10000}, "larger than 10000 bytes", 200},
        {"too large, chunked",
         server_.Url("/big-chunked"),
         {.maxBytes = 10000},
         "larger than 10000 bytes",
         200},
        {"too slow", server_.Url("/slow"), {.timeout = 200ms}, "timed out", 0},
        {"nobody listening", "http://127.0.0.1:1/common.xml", {}, "", 0},
        {"local file", "file:///etc/hostname", {}, "not an http or https address", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = client_.Send(c.url, WebRequestKind::Text, c.limits);
        Finish(request);
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error().empty());
        EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << request->error();
        EXPECT_EQ(request->responseCode(), c.responseCode);
        EXPECT_TRUE(request->text().empty());
    }
}

TEST_F(WebClientTest, WithTheNetworkOffARequestFailsAtOnce) {
    Engine engine;  // the switch is the engine's
    Network::SetReachable(false);
    EXPECT_FALSE(Network::reachable());
    auto request = client_.Send(server_.Url("/common.xml"), WebRequestKind::Text);
    // No Finish is needed: the failure is set inside Send, and hits_ at 0 shows that the server
    // was not asked.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "network unreachable");
    EXPECT_EQ(client_.pendingCount(), 0);
    EXPECT_EQ(hits_, 0);

    Network::SetReachable(true);
    auto again = client_.Send(server_.Url("/common.xml"), WebRequestKind::Text);
    Finish(again);
    EXPECT_TRUE(again->succeeded()) << again->error();
    EXPECT_EQ(hits_, 1);
}

TEST_F(WebClientTest, AClientDestroyedMidTransferLeavesItsRequestsUndone) {
    std::shared_ptr<WebRequest> request;
    {
        WebClient shortLived;
        request = shortLived.Send(server_.Url("/slow"), WebRequestKind::Text);
    }
    // The shared_ptr keeps the request readable after its client is gone. It stays undone because
    // no dispatch ran, so code waiting on isDone alone would wait for good.
    EXPECT_FALSE(request->isDone());
}

}  // namespace
}  // namespace td
