// The local game services: sign-in as steered, the saved state across a
// restart (the account, the best scores, the unlocked achievements), what is
// refused, and the leaderboard the screen shows.

#include "platform/sdk/services/local_game_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/services/services_store.h"

namespace td::services {
namespace {

// These ids are the ones Launch defines. Any other id counts as unknown to the services.
constexpr const char* kBoard = "BoardId00000000001";
constexpr const char* kFirst = "Achievement0000001";
constexpr const char* kSecond = "Achievement0000002";

// Keeps the saved data apart from the engine: the store lasts for the whole test, while Launch can
// replace the engine as often as a test needs a restart.
class LocalGameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        // A new store for each test, so no account, score or unlock carries over. It is installed
        // before Launch, so the first run already has it.
        store = std::make_shared<MemoryPreferenceStore>();
        PlayerPrefs::Install(store);
        Launch();
    }
    void TearDown() override {
        // The engine goes first, while its store is still installed.
        engine.reset();
        PlayerPrefs::Install(nullptr);
    }
    // A new run of the game on the same saved data.
    void Launch() {
        // The old engine is destroyed before the new one is built. Assigning alone would build the
        // new one first, and two would be alive together.
        engine.reset();
        engine = std::make_unique<Engine>();
        LocalGameServices& s = services();
        s.Initialize(DefaultClientConfiguration());
        s.Activate();
        s.SetDefaultLeaderboardForUI(kBoard);
        // The definitions belong to the run, not to the saved data, so each launch gives them
        // again. Achievements() returns them in this order.
        s.Define({{kBoard, "Total Score"}}, {{kFirst, "Off the Line", "Complete level 1"},
                                             {kSecond, "Sideways Habit", "Complete level 5"}});
    }
    LocalGameServices& services() { return engine->Service<LocalGameServices>(); }
    // Rounds to whole frames of 1/60 s, so 1.0 gives 60. Plain truncation could lose a frame when
    // the product falls just below a whole number.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i)
            engine->RunFrame(1.0f / 60.0f);
    }
    // Runs `ask` with a callback and lets the answer arrive.
    template <class Ask>
    std::optional<bool> Answer(Ask ask) {
        // Stays empty until the callback runs. Comparing it with true or false therefore also
        // fails when no answer came within the second, so silence is never taken for a refusal.
        std::optional<bool> result;
        ask([&result](bool success) { result = success; });
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        Seconds(1.0f);
        return result;
    }
    std::optional<bool> SignIn(bool silent) {
        return Answer([&](ResultCallback cb) { services().Authenticate(std::move(cb), silent); });
    }
    // The default of 100 percent is what unlocks an achievement; a lower value is only progress.
    std::optional<bool> Unlock(const std::string& id, double percent = 100.0) {
        return Answer(
            [&](ResultCallback cb) { services().ReportProgress(id, percent, std::move(cb)); });
    }
    std::optional<bool> Score(int64_t score, const std::string& board = kBoard) {
        return Answer(
            [&](ResultCallback cb) { services().ReportScore(score, board, std::move(cb)); });
    }

    std::shared_ptr<MemoryPreferenceStore> store;
    std::unique_ptr<Engine> engine;
};

TEST_F(LocalGameServicesTest, TheAccountTheBestScoreAndTheUnlocksOutliveARestart) {
    EXPECT_FALSE(services().IsAuthenticated());
    EXPECT_EQ(SignIn(false), true);
    EXPECT_EQ(Score(1200), true);
    // The lower score leaves 1200 as the best, which is checked after the restart.
    EXPECT_EQ(Score(800), true);  // accepted, below the best
    EXPECT_EQ(Unlock(kFirst), true);

    Launch();
    EXPECT_FALSE(services().IsAuthenticated());  // every run signs in again
    EXPECT_EQ(ServicesStore::BestScore(kBoard), 1200);
    EXPECT_EQ(SignIn(true), true);  // silently, the account being known
    EXPECT_TRUE(services().IsAuthenticated());
    const std::vector<AchievementRow> achievements = services().Achievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_TRUE(achievements[0].unlocked);
    EXPECT_FALSE(achievements[1].unlocked);
    // 1500 beats the saved 1200 and replaces it, so a best score from an earlier run can still be
    // raised.
    EXPECT_EQ(Score(1500), true);

    Launch();
    EXPECT_EQ(ServicesStore::BestScore(kBoard), 1500);
    // Reads the raw keys and values instead of going through ServicesStore. Changing either would
    // leave data saved under the old form unread.
    EXPECT_EQ(PlayerPrefs::GetString("GameServices.account"), LocalGameServices::kPlayerName);
    EXPECT_EQ(PlayerPrefs::GetString(std::string("GameServices.achievement.") + kFirst),
              "unlocked");
}

// One sign-in: how it is steered, whether it is silent, whether an account was saved before it,
// and the result expected. The name is printed when a check fails.
struct SignInCase {
    const char* name;
    SignInAnswer answer;
    bool silent;
    bool knownAccount;
    bool succeeds;
};

// The fixture is already a gtest Test, so the parameter is added through WithParamInterface
// instead of TestWithParam.
class SignInAnswers : public LocalGameServicesTest,
                      public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInAnswers, AnswerAsSteered) {
    const SignInCase& c = GetParam();
    // The account is saved after the fixture has launched, so the silent cases also show that it
    // is looked up at sign-in and not kept from the start of the run.
    if (c.knownAccount) ServicesStore::SetAccount("Driver");
    services().SetSignInAnswer(c.answer);
    EXPECT_EQ(SignIn(c.silent), c.succeeds) << c.name;
    EXPECT_EQ(services().IsAuthenticated(), c.succeeds) << c.name;
    // Only a sign-in that succeeded makes the account known.
    EXPECT_EQ(!ServicesStore::Account().empty(), c.knownAccount || c.succeeds) << c.name;
    EXPECT_FALSE(services().signingIn()) << c.name;
}

// A silent sign-in needs a known account whatever the steering says: steered to succeed, it fails
// without one and succeeds with one. A failed silent sign-in leaves the known account in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignInAnswers,
    ::testing::Values(
        SignInCase{"interactive", SignInAnswer::Succeed, false, false, true},
        SignInCase{"interactive fails", SignInAnswer::Fail, false, false, false},
        SignInCase{"interactive cancelled", SignInAnswer::Cancel, false, false, false},
        SignInCase{"silent, never signed in", SignInAnswer::Succeed, true, false, false},
        SignInCase{"silent, known", SignInAnswer::Succeed, true, true, true},
        SignInCase{"silent, known, fails", SignInAnswer::Fail, true, true, false},
        // a silent sign-in has nothing to cancel
        SignInCase{"silent, known, cancel", SignInAnswer::Cancel, true, true, true}));

// The second call joins the sign-in already running instead of starting its own, and both
// callbacks get its single outcome. Cancel is steered because the default would succeed.
TEST_F(LocalGameServicesTest, ASecondSignInWhileOneRunsIsAnsweredByIt) {
    std::optional<bool> first, second;
    services().SetSignInAnswer(SignInAnswer::Cancel);
    services().Authenticate([&](bool ok) { first = ok; }, false);
    services().Authenticate([&](bool ok) { second = ok; }, false);
    Seconds(1.0f);
    EXPECT_EQ(first, false);
    EXPECT_EQ(second, false);
}

TEST_F(LocalGameServicesTest, ThePlayerCancellingOnTheCardEndsTheSignInAtOnce) {
    std::optional<bool> result;
    services().Authenticate([&](bool ok) { result = ok; }, false);
    // Ends the sign-in before the steered answer, which by default is a success. If that answer
    // still counted, the callback would run again and turn the result to true.
    services().AnswerSignIn(SignInOutcome::Cancelled);
    Seconds(1.0f);  // the steered answer comes too late to count
    EXPECT_EQ(result, false);
    EXPECT_FALSE(services().IsAuthenticated());
}

TEST_F(LocalGameServicesTest, SigningOutMakesTheNextSilentSignInFail) {
    EXPECT_EQ(SignIn(false), true);
    // Signing out also forgets the saved account. That is why the silent sign-in fails in the next
    // run, where a known account would have let it succeed.
    services().SignOut();
    EXPECT_FALSE(services().IsAuthenticated());
    Launch();
    EXPECT_EQ(SignIn(true), false);
}

TEST_F(LocalGameServicesTest, ReportsAreRefusedSignedOutForUnknownIdsAndForNonNumbers) {
    EXPECT_EQ(Unlock(kFirst), false);  // signed out
    EXPECT_EQ(Score(500), false);
    EXPECT_EQ(SignIn(false), true);
    EXPECT_EQ(Unlock("NoSuchAchievement1"), false);
    EXPECT_EQ(Score(500, "NoSuchBoard0000001"), false);
    // NaN needs a check of its own, because every ordered comparison with it is false and a test
    // such as percent < 100 would let it through.
    EXPECT_EQ(Unlock(kFirst, std::nan("")), false);
    EXPECT_EQ(Unlock(kFirst, 50.0), true);  // progress short of 100 unlocks nothing
    EXPECT_FALSE(ServicesStore::IsUnlocked(kFirst));
    // The refused score of 500 left nothing behind. The empty optional tells "no score yet" from a
    // best score of zero.
    EXPECT_FALSE(ServicesStore::BestScore(kBoard).has_value());
    EXPECT_FALSE(ServicesStore::IsUnlocked("NoSuchAchievement1"));
}

TEST_F(LocalGameServicesTest, ScoresBeyondThirtyTwoBitsAreKeptAtTheBound) {
    EXPECT_EQ(SignIn(false), true);
    // 2^40 is far above the 32-bit maximum of 2147483647 and is held there. Its low 32 bits are
    // all zero, so simply cutting it down would have saved 0.
    EXPECT_EQ(Score(int64_t{1} << 40), true);
    EXPECT_EQ(ServicesStore::BestScore(kBoard), std::numeric_limits<int32_t>::max());
}

TEST_F(LocalGameServicesTest, TheBoardHasRivalsAndThePlayerInRankOrder) {
    std::vector<LeaderboardRow> rows = services().Leaderboard(kBoard);
    ASSERT_GE(rows.size(), 3u);  // never empty, even before a first score
    for (const LeaderboardRow& row : rows) EXPECT_FALSE(row.player);
    EXPECT_EQ(SignIn(false), true);
    // Equal to a rival's score: the same rank, listed after the rival.
    const int64_t rivalScore = rows[1].score;
    EXPECT_EQ(Score(rivalScore), true);
    rows = services().Leaderboard(kBoard);
    // A board that is not defined still lists the rivals but has no score of the player, so the
    // real board is exactly one row longer.
    ASSERT_EQ(rows.size(), services().Leaderboard("other").size() + 1);
    // The tie is with the rival at index 1, so the ranks run 1, 2, 2 and the player comes at index
    // 2.
    EXPECT_EQ(rows[2].rank, 2);
    EXPECT_TRUE(rows[2].player);
    EXPECT_EQ(rows[2].score, rivalScore);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].score, rows[i].score);
}

}  // namespace
}  // namespace td::services
