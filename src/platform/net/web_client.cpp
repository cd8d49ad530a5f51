/*
 * Runs web requests on one worker thread through curl's multi interface. Send and Post build a
 * Transfer, and Start configures it and queues it for the worker, which drives it, records the
 * outcome and queues it as finished. DispatchCompleted then completes the requests on its caller's
 * thread, so nothing sent to the worker completes until it is called. mutex_ guards the queues
 * where the threads meet, and pending_ counts transfers queued but not yet dispatched.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <map>

#include "platform/net/image_decode.h"
#include "platform/net/network.h"

namespace td {

// One download in flight: owned by the worker from Send until it ends, then by
// the main thread until DispatchCompleted hands its outcome to the request.
struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;  // only carried, never touched off the main thread
    std::string url;
    WebRequestKind kind = WebRequestKind::Text;
    WebRequestLimits limits;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    // Curl writes here during the transfer, so the Transfer must keep its address; it is passed
    // around by unique_ptr for that reason.
    char curlError[CURL_ERROR_SIZE] = {};
    long responseCode = 0;
    std::string error;
    std::shared_ptr<const Texture2D> texture;
    bool post = false;
    std::string postBody;
    curl_slist* headers = nullptr;

    // The handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// Hosts reached without any proxy the environment names: the loopback servers
// of tests and scenarios.
constexpr const char* kDirectHosts = "localhost,127.0.0.1,::1";

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// Curl calls this for each piece of the body. The limit is checked before appending, so the body
// never exceeds it: with a limit of 1000 and 900 held, 100 more bytes fit and 101 abort the
// transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<WebClient::Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->limits.maxBytes) {
        transfer->tooLarge = true;
        return 0;  // anything but `bytes` aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Curl keeps pointers to `t`, its error buffer, headers and post body, so all of them must stay in
// place until the handle is cleaned up. The URL string is copied by curl.
bool Configure(WebClient::Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.curlError);
    // An HTTP error status is a failed download, not a body to parse.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    // Worker thread: no signals for timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.limits.timeout.count()));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(t.limits.connectTimeout.count()));
    // This stops a response whose announced length is over the limit. CollectBody covers bodies of
    // unannounced length and those that grow when decompressed.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBytes));
    if (t.post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
        // An explicit size lets a body containing zero bytes go out whole.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t.postBody.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    } else {
        // Only downloads follow redirects. A post answered with one ends there and reports that
        // status.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    }
    // Remote addresses come from downloaded files: never let one read a local
    // file or speak another protocol, also not through a redirect.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOPROXY, kDirectHosts);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "TarmacDrift/0.1");
    return true;
}

// Runs on the worker, so decoding a picture does not hold up the main thread. The status is read
// first because the handle is destroyed at the end.
void RecordOutcome(WebClient::Transfer& t, CURLcode result) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
    // Tested first: an abort by CollectBody reaches here as a general write error, which would
    // hide the real reason.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        t.error = "response larger than " + std::to_string(t.limits.maxBytes) + " bytes";
    } else if (result == CURLE_HTTP_RETURNED_ERROR) {
        t.error = "HTTP status " + std::to_string(t.responseCode);
    } else if (result != CURLE_OK) {
        // Curl may leave its buffer empty, and then the general text for the code is used.
        t.error = t.curlError[0] ? t.curlError : curl_easy_strerror(result);
    }
    if (t.error.empty() && t.kind == WebRequestKind::Image) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(t.body.data());
        ImageDecodeResult decoded = DecodeImage({data, t.body.size()}, t.limits.maxImageSide);
        t.error = std::move(decoded.error);
        t.texture = std::move(decoded.texture);
    }
    // A failed request carries its status and error but no partial body.
    if (!t.error.empty()) t.body.clear();
    curl_easy_cleanup(t.easy);
    // Null tells ~Transfer that the handle is already gone.
    t.easy = nullptr;
}

}  // namespace

WebClient::WebClient() = default;

WebClient::~WebClient() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Without the wake-up the worker could sleep out its poll, up to a second, before seeing
        // stopping_. The join must come before the multi handle is cleaned up, as the worker uses
        // it to the end.
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        worker_.join();
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient& WebClient::Default() {
    static WebClient client;
    return client;
}

std::shared_ptr<WebRequest> WebClient::Send(std::string url, WebRequestKind kind,
                                            WebRequestLimits limits) {
    auto transfer = std::make_unique<Transfer>();
    // The request copies the address here, before the next line moves it away.
    transfer->request = std::make_shared<WebRequest>(url, kind);
    transfer->url = std::move(url);
    transfer->kind = kind;
    transfer->limits = limits;
    return Start(std::move(transfer));
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body,
                                            std::string contentType, WebRequestLimits limits) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<WebRequest>(url, WebRequestKind::Text);
    transfer->url = std::move(url);
    transfer->limits = limits;
    transfer->post = true;
    transfer->postBody = std::move(body);
    // No line breaks: the type goes into a header line of its own.
    if (contentType.find_first_of("\r\n") != std::string::npos) contentType.clear();
    // The list copies the string, so the temporary may go afterwards.
    if (!contentType.empty())
        transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
    // No "Expect: 100-continue" round trip before the body.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    return Start(std::move(transfer));
}

std::shared_ptr<WebRequest> WebClient::Start(std::unique_ptr<Transfer> transfer) {
    std::shared_ptr<WebRequest> request = transfer->request;
    if (!Network::reachable()) {
        // Failures found in this method complete the request before it is returned. They never
        // reach the queue or pending_, so the caller must be ready for a request that is already
        // done.
        request->Complete(0, {}, "network unreachable");
        return request;
    }
    if (!IsWebAddress(transfer->url)) {
        request->Complete(0, {}, "not an http or https address");
        return request;
    }
    if (!Configure(*transfer)) {
        request->Complete(0, {}, "cannot start a transfer");
        return request;
    }
    // Creates the multi handle on first use, so it has to run before the wake-up below.
    StartWorker();
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    ++pending_;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

int WebClient::DispatchCompleted() {
    // With nothing finished this returns without taking the lock. Clearing the flag before the
    // swap matters: a transfer ending in between is either taken now or leaves the flag set for
    // the next call. The other order could clear the flag of one left in the queue.
    if (!anyFinished_.exchange(false, std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short, and the requests are completed without holding it.
        dispatching_.swap(finished_);
    }
    int completed = 0;
    for (std::unique_ptr<Transfer>& t : dispatching_) {
        t->request->Complete(t->responseCode, std::move(t->body), std::move(t->error),
                             std::move(t->texture));
        ++completed;
    }
    dispatching_.clear();
    // Lowered only after the batch is cleared, so during the loop pending_ and dispatching_ still
    // count the same transfers.
    pending_ -= completed;
    return completed;
}

bool WebClient::WaitForTransfers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Waits until all pending transfers have ended, not until they are dispatched. With 3 pending
    // and 2 finished it sleeps; the third lets it return true. A timeout returns false.
    return transferEnded_.wait_for(lock, timeout, [this] {
        return static_cast<int>(finished_.size()) + static_cast<int>(dispatching_.size()) >=
               pending_;
    });
}

void WebClient::StartWorker() {
    // A joinable thread means the worker is already running.
    if (worker_.joinable()) return;
    InitCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { WorkerLoop(); });
}

void WebClient::WorkerLoop() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::vector<std::unique_ptr<Transfer>> arrived;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // `arrived` is empty at this point, so the swap also empties the shared queue.
            arrived.swap(incoming_);
        }
        for (std::unique_ptr<Transfer>& t : arrived) {
            // Copied out because the pointer is moved into the map, which uses the handle as its
            // key.
            CURL* easy = t->easy;
            curl_multi_add_handle(multi, easy);
            active.emplace(easy, std::move(t));
        }
        arrived.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active.find(message->easy_handle);
            if (it == active.end()) continue;
            curl_multi_remove_handle(multi, message->easy_handle);
            RecordOutcome(*it->second, message->data.result);
            {
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(it->second));
                // Before the wake-up: a main thread woken by it must find the flag set.
                anyFinished_.store(true, std::memory_order_release);
            }
            // Sent after the lock is released, so a woken waiter can take the mutex at once.
            transferEnded_.notify_all();
            active.erase(it);
        }
        // Sleeps until a socket is ready, a timeout is due, or Send/~WebClient wake it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at shutdown are detached before the map's destructor cleans up their
    // handles. Their requests are not completed.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

}  // namespace td
