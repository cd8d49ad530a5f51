#pragma once
// WebClient: runs downloads on one worker thread (libcurl's multi interface, so
// several transfers proceed at once) and hands finished ones back to the main
// thread, which completes them in DispatchCompleted. The process-wide client is
// pumped once per frame by the web request system (web_request_system.cpp);
// tests make their own and pump it themselves.
//
// Thread rule: WebRequest objects are touched only on the main thread; the
// worker owns the transfers and passes them back through one locked queue.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/web_request.h"

namespace td {

class WebClient {
  public:
    WebClient();
    // Abandons transfers still running and joins the worker; their requests
    // stay not done.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    static WebClient& Default();

    // Starts a download. With the network unreachable, or for an address that
    // is not http(s), the request comes back already failed.
    std::shared_ptr<WebRequest> Send(std::string url, WebRequestKind kind,
                                     WebRequestLimits limits = {});

    // Starts a post of `body` whose answer is read as text.
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                     WebRequestLimits limits = {});

    // Main thread: completes every request whose transfer has ended since the
    // last call. Returns how many were completed. Cheap when none has.
    int DispatchCompleted();

    // Main thread: blocks until every transfer sent so far has ended (so that
    // the next DispatchCompleted completes them all) or `timeout` has passed;
    // true when they all have. Scenarios use it to make a loopback download
    // take one frame however busy the machine is.
    bool WaitForTransfers(std::chrono::milliseconds timeout);

    // Sent and not yet completed by DispatchCompleted.
    int pendingCount() const { return pending_; }

    struct Transfer;  // web_client.cpp

  private:
    std::shared_ptr<WebRequest> Start(std::unique_ptr<Transfer> transfer);
    void StartWorker();
    void WorkerLoop();

    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable transferEnded_;
    std::vector<std::unique_ptr<Transfer>> incoming_;     // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> finished_;     // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> dispatching_;  // main thread only
    std::atomic<bool> anyFinished_{false};
    bool stopping_ = false;  // guarded by mutex_
    int pending_ = 0;        // main thread only
};

}  // namespace td
