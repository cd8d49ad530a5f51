/*
 * Runs posts through WebClient against an HTTP server inside the test process. SetUp registers the
 * routes and then starts the server, and the Post helper sends a request and pumps the client
 * until it is done. The tests then read status, text and error from the finished request.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/net/loopback_server.h"
#include "platform/net/network.h"
#include "platform/net/web_client.h"

namespace td {
namespace {

using namespace std::chrono_literals;

class WebPostTest : public testing::Test {
  protected:
    void SetUp() override {
        auto& r = server_.routes();
        // One request per connection: the server closes it after each answer.
        r.set_keep_alive_max_count(1);
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Type and body come back joined by a bar, so one string comparison checks both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        r.Post("/refuse", [](const httplib::Request&, httplib::Response& res) {
            res.status = 400;
            res.set_content("{\"errors\":[\"no\"]}", "application/json");
        });
        r.Post("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        server_.Start();
    }
    std::shared_ptr<WebRequest> Post(const std::string& path, std::string body,
                                     std::string type = "application/json") {
        auto request = client_.Post(server_.Url(path), std::move(body), std::move(type));
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Completion needs both calls: one waits for transfers, the other hands out the finished
        // ones. The deadline keeps a lost answer from hanging the test.
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            client_.WaitForTransfers(1s);
            client_.DispatchCompleted();
        }
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(request->isDone());
        return request;
    }

    test::LoopbackServer server_;
    // Declared after the server, so it is destroyed first, while the server still exists.
    WebClient client_;
};

TEST_F(WebPostTest, PostsTheBodyWithItsTypeAndReadsTheAnswer) {
    auto r = Post("/echo", "{\"a\":1}");
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->text(), "application/json|{\"a\":1}");
    EXPECT_EQ(r->responseCode(), 200);
}

TEST_F(WebPostTest, AnErrorStatusARedirectOrALineBreakInTheTypeAreHandled) {
    auto refused = Post("/refuse", "{}");
    EXPECT_FALSE(refused->succeeded());
    EXPECT_EQ(refused->responseCode(), 400);
    // The error text carries the status, not the JSON body the route sent.
    EXPECT_EQ(refused->error(), "HTTP status 400");
    auto moved = Post("/moved", "{}");
    EXPECT_EQ(moved->responseCode(), 302) << "a post is not followed elsewhere";
    // Sent raw, the line break would end the Content-Type line and begin a second header. The post
    // must still succeed, with nothing of that second line in the echoed type.
    auto injected = Post("/echo", "x", "text/plain\r\nX-Evil: 1");
    ASSERT_TRUE(injected->succeeded());
    EXPECT_EQ(injected->text().find("X-Evil"), std::string::npos);
}

TEST_F(WebPostTest, OfflineAPostFailsAtOnce) {
    Engine engine;
    Network::SetReachable(false);
    auto r = client_.Post(server_.Url("/echo"), "{}", "application/json");
    // Nothing pumps the client here, so the request has to be done when Post returns.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "network unreachable");
}

}  // namespace
}  // namespace td
