/*
 * Answers GET requests with files from one folder and POST requests with handlers registered
 * beforehand. Start resolves the folder, installs the routes, binds a port and only then launches
 * the listening thread, so the address is known before any request arrives. Handlers share the
 * Impl, whose request counter is atomic because they run off the caller's thread.
 */
#include "platform/net/local_file_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace td {

namespace {

// 64 MiB. A file is read whole into memory before it is sent, so a larger one gets a 404.
constexpr std::uintmax_t kMaxServedBytes = 64u << 20;

const char* ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".xml") return "text/xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` cannot
    // loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

struct PostRoute {
    std::string path;
    LoopbackPostHandler handler;
};

// A function-local static is built on first use, so static initialisers in other source files can
// add routes in any order.
std::vector<PostRoute>& PostRoutes() {
    static std::vector<PostRoute> routes;
    return routes;
}

}  // namespace

bool LocalFileServer::AddPostRoute(std::string path, LoopbackPostHandler handler) {
    PostRoutes().push_back({std::move(path), std::move(handler)});
    // The constant result lets a static initialiser make this call.
    return true;
}

struct LocalFileServer::Impl {
    std::filesystem::path folder;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        ++requests;
        std::error_code ec;
        // The leading '/' is cut because joining an absolute path would replace the folder.
        // Resolving ".." and links first makes the prefix test below compare real locations.
        std::filesystem::path wanted =
            std::filesystem::weakly_canonical(folder / request.path.substr(1), ec);
        // The closing slash keeps a sibling out: for /srv/data, the path /srv/data2/x does not
        // match.
        const std::string inside = folder.string() + "/";
        if (ec || !wanted.string().starts_with(inside) ||
            !std::filesystem::is_regular_file(wanted, ec) ||
            std::filesystem::file_size(wanted, ec) > kMaxServedBytes) {
            response.status = 404;
            return;
        }
        std::ifstream in(wanted, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (wanted.extension() == ".xml") ReplaceAll(body, "@SERVER@", origin());
        response.set_content(std::move(body), ContentType(wanted));
    }
};

std::unique_ptr<LocalFileServer> LocalFileServer::Start(const std::filesystem::path& folder,
                                                        std::string& error) {
    std::error_code ec;
    auto impl = std::make_unique<Impl>();
    impl->folder = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(impl->folder, ec)) {
        error = "no folder " + folder.string();
        return nullptr;
    }
    // The handlers keep this pointer. It stays valid when the unique_ptr is moved into the server
    // object, as the Impl itself does not move.
    Impl* raw = impl.get();
    // One request per connection: an idle keep-alive would hold up the stop.
    impl->server.set_keep_alive_max_count(1);
    impl->server.Get(".*", [raw](const httplib::Request& request, httplib::Response& response) {
        raw->Serve(request, response);
    });
    // The routes are copied in here, so one added later is missing from this server.
    for (const PostRoute& route : PostRoutes()) {
        impl->server.Post(route.path,
                          [raw, handler = route.handler](const httplib::Request& request,
                                                         httplib::Response& response) {
                              ++raw->requests;
                              LoopbackAnswer answer = handler(request.body);
                              response.status = answer.status;
                              response.set_content(std::move(answer.body), answer.contentType);
                          });
    }
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
        error = "no free port on 127.0.0.1";
        return nullptr;
    }
    impl->thread = std::thread([raw] { raw->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::unique_ptr<LocalFileServer>(new LocalFileServer(std::move(impl)));
}

LocalFileServer::LocalFileServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

LocalFileServer::~LocalFileServer() {
    // Stopping makes the listening call return; joining first would wait forever.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LocalFileServer::base() const {
    return impl_->origin() + "/";
}

int LocalFileServer::requestCount() const {
    return impl_->requests.load();
}

}  // namespace td
