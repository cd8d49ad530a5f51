/*
 * Passes the static download and post calls on to the process-wide client, which returns the
 * shared request, and stores the outcome on that request once its transfer has ended.
 */
#include "platform/net/web_request.h"

#include "platform/net/web_client.h"

namespace td {

std::shared_ptr<WebRequest> WebRequest::GetText(std::string url, WebRequestLimits limits) {
    return WebClient::Default().Send(std::move(url), WebRequestKind::Text, limits);
}

std::shared_ptr<WebRequest> WebRequest::GetImage(std::string url, WebRequestLimits limits) {
    return WebClient::Default().Send(std::move(url), WebRequestKind::Image, limits);
}

std::shared_ptr<WebRequest> WebRequest::PostText(std::string url, std::string body,
                                                 std::string contentType, WebRequestLimits limits) {
    return WebClient::Default().Post(std::move(url), std::move(body), std::move(contentType),
                                     limits);
}

void WebRequest::Complete(long responseCode, std::string body, std::string error,
                          std::shared_ptr<const Texture2D> texture) {
    // The first outcome stands: a second call changes nothing, so a result already read cannot
    // shift under its reader.
    if (done_) return;
    responseCode_ = responseCode;
    error_ = std::move(error);
    // On failure the body and picture are dropped but the status is kept: status 404 with an error
    // text leaves responseCode() at 404 and text() empty.
    if (error_.empty()) {
        body_ = std::move(body);
        texture_ = std::move(texture);
    }
    done_ = true;
}

}  // namespace td
