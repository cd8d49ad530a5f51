/*
 * Exercises the SQLite-backed preference store through real files: typed values across a reopen,
 * writes that must outlive a killed process, damaged or foreign files, a locked file, and the
 * in-memory fallback. Each store test works on one path inside its own temporary folder and
 * usually closes a store before opening it again, so what it reads back comes from disk. The
 * process-wide debug log serves as evidence too, which is why the fixture clears it before each
 * test. The last test needs no store: it rewrites environment variables and checks the default
 * path derived from them.
 */
#include "platform/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/prefs_test_files.h"
#include "platform/prefs/temp_folder.h"

namespace td {
namespace {

using test::FilesStartingWith;
using test::ReadFile;
using test::RunSql;
using test::WriteFile;

class SqlitePreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
    }
    void TearDown() override { Debug::SetEcho(true); }

    test::TempFolder folder_;
    // Declared after folder_ because its initializer uses it. Nothing creates "nested" here: tests
    // that plant a file make the folder first, the others leave that to Open.
    std::filesystem::path path_ = folder_ / "nested" / "prefs.db";
};

TEST_F(SqlitePreferenceStoreTest, ValuesAndTheirTypesSurviveReopening) {
    for (PrefDurability durability : {PrefDurability::ProcessCrash, PrefDurability::PowerLoss}) {
        {
            // The inner scope destroys this store before the second Open. Both passes share one
            // file, so DeleteAll keeps the second from passing on values left by the first.
            auto store = SqlitePreferenceStore::Open(path_, {durability});
            ASSERT_NE(store, nullptr);
            store->DeleteAll();
            store->SetInt("totalMoney", 2147483647);
            store->SetFloat("soundVolume", 0.1f);
            store->SetString("NotificationTime", "1/2/2026 3:04:05 PM");
        }
        auto store = SqlitePreferenceStore::Open(path_, {durability});
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Find("totalMoney"), PrefValue{int32_t{2147483647}});
        // 0.1f has no exact binary form, so exact equality fails if storage rounds the float.
        EXPECT_EQ(store->Find("soundVolume"), PrefValue{0.1f});
        EXPECT_EQ(store->Find("NotificationTime"), PrefValue{std::string("1/2/2026 3:04:05 PM")});
    }
    EXPECT_TRUE(Debug::Lines().empty());
}

// A child process writes in a loop and reports each write after it returned;
// it is killed without warning. Every reported write must be in the file.
TEST_F(SqlitePreferenceStoreTest, AWriteThatReturnedSurvivesSigkill) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Fork comes before any store is opened, because a SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = SqlitePreferenceStore::Open(path_);
        // _exit ends the child without running the destructors and exit handlers copied from the
        // parent; a gtest assertion would return into a second copy of the test runner.
        if (!store) _exit(3);
        for (int32_t i = 0;; ++i) {
            // The order matters: both values are stored before i is reported, so a number in the
            // pipe vouches for the two writes.
            store->SetInt("write" + std::to_string(i % 500), i);
            store->SetString("last", std::to_string(i));
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    // With the parent's copy of the write end open, the draining loop below would never see end of
    // file and would hang after the child died.
    close(pipeFds[1]);
    int32_t reported = -1, next = 0;
    while (reported < 300 && read(pipeFds[0], &next, sizeof next) == sizeof next) reported = next;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Writes reported between the last read and the kill count too.
    while (read(pipeFds[0], &next, sizeof next) == sizeof next) reported = next;
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // kill also succeeds on a child that has exited but not been waited for, so only the wait
    // status proves the signal ended it.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    ASSERT_GE(reported, 300);

    auto store = SqlitePreferenceStore::Open(path_);
    ASSERT_NE(store, nullptr);
    int32_t last = std::stoi(store->GetString("last"));
    // The kill can land after "last" is stored but before the number is reported, so the file may
    // be ahead of the pipe.
    EXPECT_GE(last, reported);
    // The last 500 reported writes each rewrote a distinct key.
    for (int32_t i = std::max(0, reported - 499); i <= reported; ++i) {
        // A later unreported write may have reused the key. With reported = 700 the loop covers
        // 201 to 700, and write 701 lands on "write201", leaving 701 where at least 201 is
        // expected. The default of -1 makes a missing key fail.
        int32_t stored = store->GetInt("write" + std::to_string(i % 500), -1);
        EXPECT_GE(stored, i) << "write " << i << " was lost";
    }
}

// The name becomes the test's suffix, so it must be unique and limited to letters, digits and
// underscores. make runs once the parent folder exists.
struct DamagedFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

class DamagedPreferencesTest : public SqlitePreferenceStoreTest,
                               public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPreferencesTest, IsMovedAsideAndTheGameRunsOnAFreshStore) {
    std::filesystem::create_directories(path_.parent_path());
    GetParam().make(path_);
    const std::string original = ReadFile(path_);

    auto store = SqlitePreferenceStore::Open(path_);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("totalMoney"));
    store->SetInt("totalMoney", 5);
    EXPECT_EQ(store->GetInt("totalMoney"), 5);

    bool loggedError = false;
    for (const LogLine& line : Debug::Lines()) loggedError |= line.level == LogLevel::Error;
    EXPECT_TRUE(loggedError);

    auto moved = FilesStartingWith(path_.parent_path(), "prefs.db.corrupt-");
    ASSERT_FALSE(moved.empty());
    std::filesystem::path kept;
    for (const auto& file : moved) {
        // Companion files can share the moved file's prefix; only the main database is compared
        // with the original bytes.
        if (!file.string().ends_with("-wal") && !file.string().ends_with("-shm")) kept = file;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(ReadFile(kept) == original) << "the player's file must be kept as it was";

    // Closing first makes the reopen read the disk, and shows that the fresh file is not itself
    // taken for damaged.
    store.reset();
    auto reopened = SqlitePreferenceStore::Open(path_);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("totalMoney"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferencesTest,
    testing::Values(DamagedFile{"Garbage",
                                [](const std::filesystem::path& path) {
                                    WriteFile(path, std::string(5000, '\x5a') + "not a database");
                                }},
                    DamagedFile{"GarbageWithCompanions",
                                [](const std::filesystem::path& path) {
                                    WriteFile(path,
                                              "garbage garbage garbage garbage garbage garbage");
                                    // SQLite looks for companions under these exact names, so
                                    // leftovers would sit beside the fresh database too.
                                    WriteFile(path.string() + "-wal", "stale wal");
                                    WriteFile(path.string() + "-shm", "stale shm");
                                }},
                    DamagedFile{"TruncatedHeader",
                                [](const std::filesystem::path& path) {
                                    // The explicit length of 16 keeps the terminating zero byte,
                                    // which belongs to SQLite's signature; without it the string
                                    // would stop at 15 characters.
                                    WriteFile(path, std::string("SQLite format 3\0", 16) + "\x10");
                                }},
                    DamagedFile{"OtherSchema",
                                [](const std::filesystem::path& path) {
                                    // A healthy database with someone else's table: SQLite reads
                                    // it without error, so only a look at its contents can reject
                                    // it.
                                    RunSql(path,
                                           "CREATE TABLE scores(name TEXT, points INTEGER);"
                                           "INSERT INTO scores VALUES('ann', 3);");
                                }},
                    DamagedFile{"OurVersionWithoutTheTable",
                                [](const std::filesystem::path& path) {
                                    RunSql(path, "CREATE TABLE other(x); PRAGMA user_version=1;");
                                }}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    std::filesystem::create_directories(path_.parent_path());
    RunSql(path_, "CREATE TABLE scores(name TEXT);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write. The file holds a foreign
    // table, so a store that mistook the lock for damage would move it aside.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    std::string whyNot;
    EXPECT_EQ(SqlitePreferenceStore::Open(path_, {}, &whyNot), nullptr);
    EXPECT_EQ(whyNot, "the save file is in use by another program");
    EXPECT_TRUE(FilesStartingWith(path_.parent_path(), "prefs.db.corrupt-").empty());
    EXPECT_TRUE(Debug::Contains("unavailable"));

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFolderFallsBackToMemoryWithAnError) {
    // A regular file stands where the parent folder should be, so creating the folder fails even
    // for a user with full permissions.
    WriteFile(folder_ / "plain-file", "x");
    auto store = OpenPreferenceStore(folder_ / "plain-file" / "prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    store->SetInt("SessionCount", 1);
    EXPECT_EQ(store->GetInt("SessionCount"), 1);
    EXPECT_TRUE(Debug::Contains("progress will not be kept"));
    EXPECT_TRUE(store->storageProblem().starts_with("Progress will not be kept: "))
        << "the player is told: " << store->storageProblem();
    EXPECT_EQ(ReadFile(folder_ / "plain-file"), "x");
}

TEST(DefaultPreferencePath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/tarmac-drift/prefs.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tarmac-drift/prefs.db"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/tarmac-drift/prefs.db"},
        {nullptr, nullptr, std::nullopt},
    };
    // Copies the value, since later setenv calls may invalidate getenv's pointer, and keeps an
    // unset variable distinct from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        std::optional<std::filesystem::path> path = DefaultPreferencePath();
        // EXPECT rather than ASSERT, so a failing case still reaches the restores below and later
        // tests see the original environment.
        EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, c.expected);
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace td
