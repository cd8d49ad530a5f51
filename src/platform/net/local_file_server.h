#pragma once
// LocalFileServer: serves the files of one folder over HTTP on 127.0.0.1, at
// a free port, from a thread of its own: the remote files of a scenario
// (`serve DIR`) or of a developer's demo (`drift --remote-base DIR`). In a
// served .xml file the text @SERVER@ stands for the server's own address
// ("http://127.0.0.1:PORT"), so a served file can link to a served picture.
// Only files inside the folder are served; anything else is a 404.
//
// Posts go to the services simulated on this machine that registered a path
// (the push service's notifications, say): every server answers them. A
// route's handler runs on the server's thread, so it reads nothing of the
// main thread's.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace td {

struct LoopbackAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};
using LoopbackPostHandler = std::function<LoopbackAnswer(const std::string& body)>;

class LocalFileServer {
  public:
    // Process-wide, before any server starts (a static initialiser of the
    // library that simulates the service). `path` starts with '/'.
    static bool AddPostRoute(std::string path, LoopbackPostHandler handler);

    // Null, with `error` set, when the folder is not there or no port is free.
    static std::unique_ptr<LocalFileServer> Start(const std::filesystem::path& folder,
                                                  std::string& error);
    ~LocalFileServer();  // stops serving and joins its thread
    LocalFileServer(const LocalFileServer&) = delete;
    LocalFileServer& operator=(const LocalFileServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string base() const;
    int requestCount() const;

    struct Impl;

  private:
    explicit LocalFileServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace td
