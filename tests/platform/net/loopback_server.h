#pragma once
// A web server on 127.0.0.1 at a free port, serving the routes a test gives it
// from its own thread.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace td::test {

class LoopbackServer {
  public:
    httplib::Server& routes() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace td::test
