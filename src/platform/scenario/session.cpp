#include "platform/scenario/session.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/studio_server.h"
#include "platform/net/web_client.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace td::scenario {

namespace {

// Seconds for a message: at most two decimals, no trailing zeros.
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string WallText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

Session::Session(const Script& script, std::filesystem::path folder, const RunOptions& options,
                 std::ostream& out)
    : script_(script), folder_(std::move(folder)), options_(options), out_(out) {
    Debug::Clear();
    Debug::SetEcho(options_.verbose);

    // The world is in place before the engine exists, so that systems created
    // with it already see the fake clock and the private store. The network
    // switch is the engine's: it goes off as soon as the engine is there,
    // before any scene or request.
    clock_ = std::make_shared<FakeClock>(DateTime{2026, 1, 1, 12, 0, 0});
    WallClock::Install(clock_);
    if (options_.keepPrefs) {
        std::unique_ptr<SqlitePreferenceStore> store =
            SqlitePreferenceStore::Open(*options_.keepPrefs);
        if (store) prefs_ = std::move(store);
    } else {
        prefs_ = std::make_shared<MemoryPreferenceStore>();
    }
    if (prefs_) PlayerPrefs::Install(prefs_);

    engine_ = std::make_unique<Engine>();
    SetNetwork(false);
    timeLimit_ = script_.timeLimit.value_or(kDefaultTimeLimit);
    frameLimit_ = std::lround(timeLimit_ / kFrameSeconds);
}

Session::~Session() {
    engine_.reset();
    StudioServer::Redirect({});
    server_.reset();
    PlayerPrefs::Install(nullptr);
    WallClock::UseSystemClock();
    Debug::SetEcho(true);
}

FileResult Session::Run() {
    for (const SyntaxError& e : script_.errors)
        out_ << script_.fileName << ':' << e.line << ':' << e.column << ": " << e.message << '\n';
    if (!script_.errors.empty()) {
        result_.error = true;
        return result_;
    }
    if (!prefs_) {
        out_ << script_.fileName << ": cannot open the preference database "
             << options_.keepPrefs->string() << '\n';
        result_.error = true;
        return result_;
    }
    wallStart_ = std::chrono::steady_clock::now();
    for (const Command& command : script_.commands) {
        current_ = &command;
        if (options_.verbose) out_ << Where() << ": " << command.source << '\n';
        try {
            Execute(command);
            // What the file printed so far survives a kill by the wall-clock guard.
            out_.flush();
        } catch (const Stop& stop) {
            out_ << Where() << ": " << stop.message << '\n';
            result_.error = true;
            break;
        }
    }
    current_ = nullptr;
    return result_;
}

void Session::Execute(const Command& command) {
    std::visit([this](const auto& c) { Do(c); }, command.body);
}

std::string Session::Where() const {
    return script_.fileName + ':' + std::to_string(current_ ? current_->line : 0);
}

void Session::Pass(const std::string& what) {
    ++result_.passed;
    if (options_.verbose) out_ << Where() << ": ok: " << what << '\n';
}

void Session::Fail(const std::string& expected, const std::string& got) {
    ++result_.failed;
    out_ << Where() << ": expected " << expected << ", got " << got << '\n';
}

void Session::Mistake(std::string message) const {
    throw Stop{std::move(message)};
}

// ---- LiveScene ----

std::vector<Component*> Session::LiveComponents(const TypeInfo& type) const {
    return Object::FindObjectsOfType(type.name);
}

GameObject* Session::FindObject(std::string_view path) const {
    return engine_->scenes().Find(path);
}

std::string Session::ActiveSceneName() const {
    return engine_->scenes().activeSceneName();
}

void Session::RunFrames(int count) {
    if (framesRun_ + count > frameLimit_)
        Mistake("the file would run past its time limit of " + SecondsText(timeLimit_) +
                " s of simulated time (" + SecondsText(framesRun_ * kFrameSeconds) +
                " s run; `time limit SECONDS` sets another, at most " + SecondsText(kMaxTimeLimit) +
                " s)");
    for (int i = 0; i < count; ++i) {
        // The clock is read every few frames: a frame costs far less than that.
        if (i % 16 == 0) {
            std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart_;
            if (wall.count() > options_.wallLimit)
                Mistake("the file has run for more than " + WallText(options_.wallLimit) +
                        " s of wall-clock time; stopped");
        }
        // A download from the loopback server takes one frame, however busy
        // the machine: its answer is in before the frame that completes it.
        if (server_) WebClient::Default().WaitForTransfers(std::chrono::seconds(5));
        engine_->RunFrame(static_cast<float>(kFrameSeconds));
        ++framesRun_;
    }
}

}  // namespace td::scenario
