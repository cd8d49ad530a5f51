// The world around the game: preferences, scenes, time, the wall clock, the
// network, and the commands later parts of the game contribute.

#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/local_file_server.h"
#include "platform/net/network.h"
#include "platform/net/studio_server.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scenario/compare.h"
#include "platform/scenario/session.h"

namespace td::scenario {

// The command's type picks the setter and the conversion of its value. The String case
// dereferences the result of Get directly, so a command of that type must already carry a string.
void Session::Do(const cmd::PrefSet& c) {
    PreferenceStore& store = PlayerPrefs::Current();
    switch (c.type) {
        case PrefType::Int:
            store.SetInt(c.key, c.value.AsInt());
            break;
        case PrefType::Float:
            store.SetFloat(c.key, c.value.AsFloat());
            break;
        case PrefType::String:
            store.SetString(c.key, *c.value.Get<std::string>());
            break;
    }
}

void Session::Do(const cmd::PrefsClear&) {
    PlayerPrefs::Current().DeleteAll();
}

void Session::Do(const cmd::Start&) {
    const std::vector<std::string>& build = SceneManager::buildList();
    // The empty test comes first, so build[0] is not read from an empty list.
    if (build.empty() || !SceneManager::HasScene(build[0]))
        Mistake("the boot scene (build position 0) is not built yet");
    engine_->scenes().LoadScene(0);
    // Loads apply at the end of a frame; this one makes it happen.
    RunFrames(1);
}

// The application quits and is launched again: a new engine (nothing of the
// run survives but what it saved) on the same store, clock, network and
// loopback server.
void Session::Do(const cmd::Restart&) {
    // Read while the old engine still exists and applied again before the boot scene loads, so a
    // scenario that went offline stays offline across the restart.
    const bool online = Network::reachable();
    // Destroys the old engine before the new one is constructed. With the assignment below alone,
    // the new engine would be built while the old one was still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    SetNetwork(online);
    Do(cmd::Start{});
}

void Session::Do(const cmd::Load& c) {
    if (!SceneManager::HasScene(c.scene)) Mistake("scene \"" + c.scene + "\" is not built yet");
    engine_->scenes().LoadScene(c.scene);
    RunFrames(1);
    // The scene exists, so a different active scene after the frame is reported through Fail, as a
    // result of the run, and not through Mistake.
    if (engine_->scenes().activeSceneName() != c.scene)
        Fail("scene \"" + c.scene + "\" loaded",
             "\"" + engine_->scenes().activeSceneName() + "\" active");
}

void Session::Do(const cmd::Wait& c) {
    RunFrames(FramesFor(c.seconds));
}

void Session::Do(const cmd::Frames& c) {
    RunFrames(c.count);
}

void Session::Do(const cmd::LogClear&) {
    Debug::Clear();
}

void Session::Do(const cmd::ClockSet& c) {
    std::optional<DateTime> at = DateTime::Parse(c.stamp);
    // The next line dereferences the parsed time, so this relies on Mistake not returning.
    if (!at) Mistake("\"" + c.stamp + "\" is not a date and time (YYYY-MM-DD HH:MM:SS)");
    clock_->Set(*at);
}

void Session::Do(const cmd::ClockAdvance& c) {
    DateTime to = clock_->NowLocal().AddHours(c.hours);
    // Checked before Set, so a refused advance leaves the clock where it was: two hours on from
    // 9999-12-31 23:00 would land in year 10000.
    if (to.year < 1 || to.year > 9999)
        Mistake("clock advance " + Describe(Value(c.hours)) + " moves the clock out of the years " +
                "1 to 9999 (it reads " + clock_->NowLocal().ToString() + ")");
    clock_->Set(to);
}

void Session::Do(const cmd::Net& c) {
    SetNetwork(c.on);
}

void Session::SetNetwork(bool on) {
    Network::SetReachable(on);
}

void Session::Do(const cmd::Serve& c) {
    if (server_) Mistake("serve: a loopback server is already serving this file");
    std::filesystem::path folder = folder_ / c.folder;
    std::string error;
    // A null result means the start failed and error holds the reason. Requests are redirected
    // only once there is a server to give a base address.
    server_ = LocalFileServer::Start(folder, error);
    if (!server_) Mistake("serve: " + error);
    StudioServer::Redirect(server_->base());
}

void Session::Do(const cmd::Echo& c) {
    out_ << c.text << '\n';
}

void Session::Do(const cmd::Extension& c) {
    if (!c.spec) Mistake(c.notBuilt);
    // The command receives this session, so it can act on the same run. Failed is counted and
    // printed and Do returns normally, while Error goes to Mistake like a wrongly written line.
    CommandOutcome outcome = c.spec->run(c.args, *this);
    switch (outcome.kind) {
        case CommandOutcome::Kind::Done:
            break;
        case CommandOutcome::Kind::Failed:
            ++result_.failed;
            out_ << Where() << ": " << outcome.message << '\n';
            break;
        case CommandOutcome::Kind::Error:
            Mistake(outcome.message);
    }
}

}  // namespace td::scenario
