#pragma once
// WebRequest: one download of a text or an image, made on the web client's
// worker thread and completed on the main thread (WebClient::DispatchCompleted,
// once per frame). Until then it reports not done; afterwards its result never
// changes. A routine waits for one with `co_await AwaitJob(request)`.
//
// Every request is bounded in size and time. A failure (no network, an HTTP
// error status, too large, too slow, a refused address, for an image a body
// that is not a picture or is larger than the limit) is reported as
// succeeded() == false with a readable error(); it never throws. An image is
// decoded on the web client's worker, off the main thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/async_job.h"
#include "platform/engine/texture.h"

namespace td {

enum class WebRequestKind { Text, Image };

struct WebRequestLimits {
    std::size_t maxBytes = 4u << 20;  // remote configuration files and promo pictures
    std::chrono::milliseconds timeout{20000};
    std::chrono::milliseconds connectTimeout{8000};
    // Images: the widest and tallest picture decoded; a larger one fails.
    int maxImageSide = 4096;
};

class WebRequest final : public AsyncJob {
  public:
    // Start a download through the process-wide web client.
    static std::shared_ptr<WebRequest> GetText(std::string url, WebRequestLimits limits = {});
    static std::shared_ptr<WebRequest> GetImage(std::string url, WebRequestLimits limits = {});
    // Posts `body` (of `contentType`) and reads the answer as text. Redirects
    // are not followed: a post is answered by the address it was made to.
    static std::shared_ptr<WebRequest> PostText(std::string url, std::string body,
                                                std::string contentType,
                                                WebRequestLimits limits = {});

    WebRequest(std::string url, WebRequestKind kind) : url_(std::move(url)), kind_(kind) {}

    bool isDone() const override { return done_; }
    // Done and no error.
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty unless the request failed.
    const std::string& error() const { return error_; }
    // The HTTP status the server answered with; 0 when none was received.
    long responseCode() const { return responseCode_; }

    // The body; empty unless succeeded.
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }

    // Images: the decoded picture; null unless succeeded.
    const std::shared_ptr<const Texture2D>& texture() const { return texture_; }

    const std::string& url() const { return url_; }
    WebRequestKind kind() const { return kind_; }

    // Main thread only: the web client records the outcome here.
    void Complete(long responseCode, std::string body, std::string error,
                  std::shared_ptr<const Texture2D> texture = nullptr);

  private:
    std::string url_;
    WebRequestKind kind_;
    bool done_ = false;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
    std::shared_ptr<const Texture2D> texture_;
};

}  // namespace td
