#include "platform/scenario/session.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace td::scenario {

int FramesFor(double seconds) {
    return static_cast<int>(std::lround(seconds / kFrameSeconds));
}

Session::Session(const Script& script, std::filesystem::path folder, const RunOptions& options,
                 std::ostream& out)
    : script_(script), folder_(std::move(folder)), options_(options), out_(out) {
    Debug::Clear();
    Debug::SetEcho(options_.verbose);

    // The world is in place before the engine exists, so that systems created
    // with it already see the fake clock, the private store and no network.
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
    SetNetwork(false);

    engine_ = std::make_unique<Engine>();
}

Session::~Session() {
    engine_.reset();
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
    for (const Command& command : script_.commands) {
        current_ = &command;
        if (options_.verbose) out_ << Where() << ": " << command.source << '\n';
        try {
            Execute(command);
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
    for (int i = 0; i < count; ++i) engine_->RunFrame(kFrameSeconds);
}

}  // namespace td::scenario
