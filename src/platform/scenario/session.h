#pragma once
// Session: one scenario file running against a fresh game. It owns the
// engine, the fake wall clock and the preference store for the file's
// lifetime, carries out the commands in order and keeps the tally.
//
// A failed expectation is counted and the file goes on; a mistake (an unknown
// component, field, method or scene, a piece of the game not built) stops the
// file at once: what follows it would test nothing. So does running past the
// file's time limit or its wall-clock limit (limits.h).

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/net/local_file_server.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/extension.h"
#include "platform/scenario/limits.h"
#include "platform/scenario/live_scene.h"
#include "platform/scenario/resolver.h"
#include "platform/scenario/runner.h"
#include "platform/scenario/script.h"

namespace td::scenario {

class Session final : public LiveScene, public ScenarioContext {
  public:
    Session(const Script& script, std::filesystem::path folder, const RunOptions& options,
            std::ostream& out);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    FileResult Run();

    // LiveScene
    std::vector<Component*> LiveComponents(const TypeInfo& type) const override;
    GameObject* FindObject(std::string_view path) const override;
    std::string ActiveSceneName() const override;

    // ScenarioContext
    void RunFrames(int count) override;
    Resolution Resolve(const Address& address) override { return resolver_.Resolve(address); }
    std::string scenarioFolder() const override { return folder_.string(); }
    void Print(std::string_view line) override { out_ << line << '\n'; }

  private:
    // Thrown by Mistake(); ends the file with exit code 2.
    struct Stop {
        std::string message;
    };
    // Outcome of a check: whether it holds and what the game showed.
    struct Verdict {
        bool holds = false;
        std::string got;
    };

    void Execute(const Command& command);
    void Pass(const std::string& what);
    void Fail(const std::string& expected, const std::string& got);
    [[noreturn]] void Mistake(std::string message) const;
    std::string Where() const;

    // Checks (session_checks.cpp).
    Verdict Evaluate(const Condition& condition);
    Verdict EvaluateComparison(const Comparison& comparison);
    Verdict EvaluatePref(const std::string& key, CompareOp op, const Operand& expected);
    Verdict EvaluateCount(const std::string& typeName, CompareOp op, const Operand& expected);
    // A literal, or the value another address reads; nullopt with `absent`
    // set when that address finds nothing.
    std::optional<Value> OperandValue(const Operand& operand, std::string& absent);
    Resolution ResolveOrStop(const Address& address);

    void Do(const cmd::Expect& c);
    void Do(const cmd::ExpectPref& c);
    void Do(const cmd::ExpectMissing& c);
    void Do(const cmd::ExpectCount& c);
    void Do(const cmd::ExpectLog& c);
    void Do(const cmd::Until& c);

    // Acting on the game (session_actions.cpp).
    void Do(const cmd::Call& c);
    void Do(const cmd::Set& c);
    void Do(const cmd::Click& c);
    void Do(const cmd::KeyBack& c);

    // The world around the game (session_world.cpp).
    void Do(const cmd::PrefSet& c);
    void Do(const cmd::PrefsClear& c);
    void Do(const cmd::Start& c);
    void Do(const cmd::Restart& c);
    void Do(const cmd::Load& c);
    void Do(const cmd::Wait& c);
    void Do(const cmd::Frames& c);
    void Do(const cmd::LogClear& c);
    void Do(const cmd::ClockSet& c);
    void Do(const cmd::ClockAdvance& c);
    void Do(const cmd::Net& c);
    void Do(const cmd::Serve& c);
    void Do(const cmd::Echo& c);
    void Do(const cmd::TimeLimit&) {}  // read with the file (Script::timeLimit)
    void Do(const cmd::Extension& c);
    void SetNetwork(bool on);

    const Script& script_;
    std::filesystem::path folder_;
    RunOptions options_;
    std::ostream& out_;

    std::shared_ptr<FakeClock> clock_;
    std::shared_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Engine> engine_;
    // `serve DIR`: the loopback server the studio's addresses point at.
    std::unique_ptr<LocalFileServer> server_;
    Resolver resolver_{*this};

    const Command* current_ = nullptr;
    FileResult result_;

    // The file's budgets: simulated frames, and wall-clock time from its start.
    long framesRun_ = 0;
    long frameLimit_ = 0;
    double timeLimit_ = kDefaultTimeLimit;
    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace td::scenario
