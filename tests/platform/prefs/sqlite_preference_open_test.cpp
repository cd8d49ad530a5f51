// The saved game through the store's open and write paths, one row per way a
// player's file can be found or fed: what the player keeps, what is logged,
// what they are told, and where the file goes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/prefs_test_files.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/prefs/temp_folder.h"

namespace td {
namespace {

using test::FilesStartingWith;
using test::ReadFile;
using test::RunSql;

using Path = std::filesystem::path;
// A key and what it must read as; none: the key must be missing.
using Keys = std::vector<std::pair<std::string, std::optional<PrefValue>>>;

// What ExpectFile demands of the save once the game has played on it, while the store is still
// open. StaysInPlace lets the contents change; LeftUntouched does not.
enum class FileFate {
    StaysInPlace,   // in use where it was, nothing moved aside
    LeftUntouched,  // byte for byte as the player had it, nothing moved aside
    MovedAside,     // kept as prefs.db.corrupt-*, as it was; a fresh file in its place
};

// One row of kCases. The test runs setup, notes the file's bytes, runs play, checks the open
// store, the log and the file, then reopens the save and checks its keys again. The rows fill the
// fields by position, so the order of the fields matters.
struct OpenCase {
    const char* name;
    std::function<void(const Path&)> setup;                             // the file the player has
    std::function<std::shared_ptr<PreferenceStore>(const Path&)> play;  // opens it and plays
    Keys during;                       // what the store the game plays on holds
    std::optional<Keys> afterRestart;  // what the next start finds; none: the same
    const char* logged;                // a line the log holds; null: no warning or error
    // Matched as the start of the message, since the rest must name the folder of the save.
    const char* problem;               // what the player is told; null: nothing
    FileFate file;
    // Each round starts in a new folder; more than one gives a race between processes several
    // chances to show.
    int rounds = 1;
    // File permissions stop writes only for a user that is not root.
    bool needsPermissions = false;
};

// googletest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

// Writes a save and lets go of the store on return, so that a setup can go on to alter the file.
// Every key needs a value here, because the optional is dereferenced unchecked.
void Save(const Path& path, const Keys& keys) {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : keys) store->Set(key, *value);
}

// Opens the save and applies the writes in order, so a key may appear more than once. The store is
// returned open for the test to read what the play left in it. As in Save, each key needs a value.
std::shared_ptr<PreferenceStore> OpenAndSet(const Path& path, const Keys& writes,
                                            SqlitePreferenceOptions options = {}) {
    std::shared_ptr<PreferenceStore> store = OpenPreferenceStore(path, options);
    for (const auto& [key, value] : writes) store->Set(key, *value);
    return store;
}

// The play of most cases: the player's balance goes to 200.
std::shared_ptr<PreferenceStore> SpendTo200(const Path& path) {
    return OpenAndSet(path, {{"totalMoney", PrefValue{int32_t{200}}}});
}

// Takes the write bits off the folder that holds the save and leaves the file's own mode alone.
// The test gives the owner's bits back at the end of the round.
void MakeFolderReadOnly(const Path& path) {
    std::filesystem::permissions(path.parent_path(),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

// The first row of kCases lists copy0 to copy2 with the values 1 to 3, so a change here needs the
// same change there.
constexpr int kCopies = 3;

// Copies of the game start together on a save that does not exist yet; each
// writes its own key. Each copy must end on the durable file, with no error.
std::shared_ptr<PreferenceStore> PlayCopiesAtOnce(const Path& path) {
    // The pipe is a starting gate. Nothing is written to it: each copy blocks in read until the
    // last write end is closed, and then read returns 0.
    int gate[2];
    EXPECT_EQ(pipe(gate), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        pid_t pid = fork();
        if (pid == 0) {
            // Each copy inherits a write end of its own; kept open, it would hold the gate shut
            // for every copy.
            close(gate[1]);
            char go;
            if (read(gate[0], &go, 1) != 0) _exit(10);  // returns at the gate's close
            auto store = SqlitePreferenceStore::Open(path);
            // The exit codes 10 to 13 tell the parent which check failed, as a child's own test
            // failures would not reach it.
            if (!store || !store->writesToDisk()) _exit(11);
            store->SetInt("copy" + std::to_string(copy), copy + 1);
            if (store->GetInt("copy" + std::to_string(copy)) != copy + 1) _exit(12);
            // The log was cleared just before play and copied by the fork, so a warning or error
            // here was logged after that.
            for (const LogLine& line : Debug::Lines()) {
                if (line.level != LogLevel::Log) _exit(13);
            }
            // Leaves without running destructors or the exit handlers inherited from the test
            // process. The store is therefore not closed in an orderly way, and the write must
            // already be in the file for the parent to find it.
            _exit(0);
        }
        EXPECT_GT(pid, 0);
        copies.push_back(pid);
    }
    close(gate[0]);
    // The parent holds the last write end, so closing it after all the forks releases the waiting
    // copies together.
    close(gate[1]);
    for (pid_t pid : copies) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a copy failed with status " << status;
    }
    // Opened only after every copy has been waited for, so this store should show the keys of all
    // three.
    return OpenPreferenceStore(path);
}

const Keys kSaved = {{"totalMoney", PrefValue{int32_t{150}}},
                     {"car2", PrefValue{std::string("unlocked")}}};
// The same save after totalMoney goes from 150 to 200. SpendTo200 does not write car2, so finding
// it in the store shows that the saved keys were loaded.
const Keys kSpent = {{"totalMoney", PrefValue{int32_t{200}}},
                     {"car2", PrefValue{std::string("unlocked")}}};

// A row with during at 200 and afterRestart at 150 describes a session whose writes work but are
// not kept. Where afterRestart is nullopt, the restart must find the same keys as the play did.
// The trailing number and flag, where given, are rounds and needsPermissions.
const OpenCase kCases[] = {
    {"NewSaveOpenedByCopiesAtOnce",
     [](const Path&) {},
     PlayCopiesAtOnce,
     {{"copy0", PrefValue{int32_t{1}}},
      {"copy1", PrefValue{int32_t{2}}},
      {"copy2", PrefValue{int32_t{3}}}},
     std::nullopt,
     nullptr,
     nullptr,
     FileFate::StaysInPlace,
     20},
    {"OpenedReadOnly", [](const Path& path) { Save(path, kSaved); },
     [](const Path& path) {
         return OpenAndSet(path, {{"totalMoney", PrefValue{int32_t{200}}}}, {.readOnly = true});
     },
     kSpent, kSaved, "the save file was opened read-only",
     "Progress will not be kept: the save file was opened read-only", FileFate::LeftUntouched},
    {"ReadOnlyFile",
     [](const Path& path) {
         Save(path, kSaved);
         std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
     },
     SpendTo200, kSpent, kSaved, "the save file is read-only",
     "Progress will not be kept: the save file is read-only", FileFate::LeftUntouched, 1, true},
    {"ReadOnlyFolder",
     [](const Path& path) {
         Save(path, kSaved);
         // The save is written first, as the locked folder would prevent it. SQLite creates its
         // journal files beside the database, so a folder without write permission blocks writes
         // even when the file itself is writable.
         MakeFolderReadOnly(path);
     },
     SpendTo200, kSpent, kSaved, "the save folder is read-only",
     "Progress will not be kept: the save folder is read-only", FileFate::LeftUntouched, 1, true},
    {"NewSaveInAReadOnlyFolder",
     MakeFolderReadOnly,
     SpendTo200,
     {{"totalMoney", PrefValue{int32_t{200}}}},
     Keys{{"totalMoney", std::nullopt}},
     "the save folder is read-only",
     "Progress will not be kept: the save folder is read-only",
     FileFate::LeftUntouched,
     1,
     true},
    {"FileThePlayerMayNotRead",
     [](const Path& path) {
         Save(path, kSaved);
         // With no permission bits the saved keys cannot be loaded, so car2 is missing and the
         // balance of 200 exists only in this session. The restart comes before the bits are given
         // back, so it finds no totalMoney either.
         std::filesystem::permissions(path, std::filesystem::perms::none);
     },
     SpendTo200,
     {{"totalMoney", PrefValue{int32_t{200}}}, {"car2", std::nullopt}},
     Keys{{"totalMoney", std::nullopt}},
     "unavailable: the save file cannot be opened",
     "Progress will not be kept: the save file cannot be opened",
     FileFate::LeftUntouched,
     1,
     true},
    {"SavedByANewerVersion",
     [](const Path& path) {
         Save(path, kSaved);
         // Changes only the version stamp, so totalMoney can still be read; the totalScore written
         // in play must be gone after the restart.
         RunSql(path, "PRAGMA user_version=2;");
     },
     [](const Path& path) {
         return OpenAndSet(path, {{"totalScore", PrefValue{int32_t{5}}}});
     },
     {{"totalMoney", PrefValue{int32_t{150}}}, {"totalScore", PrefValue{int32_t{5}}}},
     Keys{{"totalMoney", PrefValue{int32_t{150}}}, {"totalScore", std::nullopt}},
     "newer version of the game (save version 2, this version reads 1)",
     "Progress will not be kept: the save file is from a newer version of the game",
     FileFate::LeftUntouched},
    {"OneRowBreaksTheTablesRules",
     [](const Path& path) {
         Save(path, {{"totalMoney", PrefValue{int32_t{150}}},
                     {"level2", PrefValue{std::string("unlocked")}},
                     {"soundVolume", PrefValue{0.5f}}});
         // Switching the check constraints off for this connection lets in a row that the table
         // would otherwise refuse. The three good rows must reach the fresh file and selectedCar
         // must not, hence 3 of 4.
         RunSql(path,
                "PRAGMA ignore_check_constraints=1;"
                "INSERT INTO prefs VALUES('selectedCar', 0, 'not a number');");
     },
     [](const Path& path) { return OpenPreferenceStore(path); },
     {{"totalMoney", PrefValue{int32_t{150}}},
      {"level2", PrefValue{std::string("unlocked")}},
      {"soundVolume", PrefValue{0.5f}},
      {"selectedCar", std::nullopt}},
     std::nullopt,
     "starting fresh with 3 of 4 keys recovered",
     nullptr,
     FileFate::MovedAside},
    {"NonFiniteFloatWritten",
     [](const Path& path) {
         Save(path, {{"soundVolume", PrefValue{0.5f}}});
     },
     [](const Path& path) {
         // soundVolume has a saved 0.5 to fall back on, while musicVolume was never saved and must
         // stay missing. The log is searched for the infinity message only.
         constexpr float inf = std::numeric_limits<float>::infinity();
         return OpenAndSet(path, {{"soundVolume", PrefValue{std::nanf("")}},
                                  {"soundVolume", PrefValue{inf}},
                                  {"soundVolume", PrefValue{-inf}},
                                  {"musicVolume", PrefValue{std::nanf("")}}});
     },
     {{"soundVolume", PrefValue{0.5f}}, {"musicVolume", std::nullopt}},
     std::nullopt,
     "\"soundVolume\" not saved: infinity is not a finite number; it keeps its old value",
     nullptr,
     FileFate::StaysInPlace},
    {"IntegerBeyond32Bits",
     [](const Path& path) {
         // The keys are saved as ints first, so the updates change just the value column. Each
         // number then reads as the nearest 32-bit limit, 2147483647 or -2147483648.
         Save(path, {{"totalMoney", PrefValue{int32_t{1}}}, {"totalScore", PrefValue{int32_t{1}}}});
         RunSql(path,
                "UPDATE prefs SET value = 99999999999 WHERE key = 'totalMoney';"
                "UPDATE prefs SET value = -99999999999 WHERE key = 'totalScore';");
     },
     [](const Path& path) { return OpenPreferenceStore(path); },
     {{"totalMoney", PrefValue{std::numeric_limits<int32_t>::max()}},
      {"totalScore", PrefValue{std::numeric_limits<int32_t>::min()}}},
     std::nullopt,
     "\"totalMoney\" holds 99999999999, beyond a 32-bit integer; read as 2147483647",
     nullptr,
     FileFate::StaysInPlace},
    {"FloatBeyondAFloat",
     [](const Path& path) {
         // 1e300 fits a double but not a float, whose limit is about 3.4e38, so it reads as the
         // largest float. 9e999 is beyond a double as well and becomes infinity, so that key is
         // left out.
         Save(path, {{"soundVolume", PrefValue{1.0f}}, {"musicVolume", PrefValue{1.0f}}});
         RunSql(path,
                "UPDATE prefs SET value = 1e300 WHERE key = 'soundVolume';"
                "UPDATE prefs SET value = 9e999 WHERE key = 'musicVolume';");
     },
     [](const Path& path) { return OpenPreferenceStore(path); },
     {{"soundVolume", PrefValue{std::numeric_limits<float>::max()}}, {"musicVolume", std::nullopt}},
     std::nullopt,
     "\"musicVolume\" holds a float that is not finite; left out",
     nullptr,
     FileFate::StaysInPlace},
};

class SavedDataTest : public testing::TestWithParam<OpenCase> {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
    }
    void TearDown() override { Debug::SetEcho(true); }

    // A missing key and an expected nullopt compare equal, so one comparison covers both kinds of
    // entry. Keys that are not listed go unchecked.
    void ExpectKeys(PreferenceStore& store, const Keys& keys, const char* when) {
        for (const auto& [key, value] : keys) {
            EXPECT_EQ(store.Find(key), value) << when << ", key " << key;
        }
    }
    // With a text given, only its presence is checked and other lines are free; with null, any
    // line above plain log level fails.
    void ExpectLog(const char* logged) {
        if (logged) {
            EXPECT_TRUE(Debug::Contains(logged)) << "log lacks: " << logged;
            return;
        }
        for (const LogLine& line : Debug::Lines()) {
            EXPECT_EQ(line.level, LogLevel::Log) << line.text;
        }
    }
    void ExpectFile(const Path& path, FileFate fate, const std::string& before) {
        const auto moved = FilesStartingWith(path.parent_path(), "prefs.db.corrupt-");
        if (fate != FileFate::MovedAside) {
            // The streamed text is evaluated only when the expectation fails, so front is not
            // called on an empty list.
            EXPECT_TRUE(moved.empty()) << "moved aside: " << moved.front();
            if (fate == FileFate::LeftUntouched) {
                // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of two
                // databases.
                EXPECT_TRUE(ReadFile(path) == before) << "the player's file was changed";
            }
            return;
        }
        std::vector<Path> kept;
        for (const Path& file : moved) {
            // SQLite's side files share the prefix when they are moved along with the database, so
            // they are left out of the count.
            if (!file.string().ends_with("-wal") && !file.string().ends_with("-shm")) {
                kept.push_back(file);
            }
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(ReadFile(kept.front()) == before) << "the file moved aside was changed";
        EXPECT_TRUE(std::filesystem::exists(path)) << "no fresh file in its place";
    }

    test::TempFolder folder_;
};

TEST_P(SavedDataTest, KeepsWhatThePlayerHasAndSaysWhatHappened) {
    const OpenCase& c = GetParam();
    if (c.needsPermissions && geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not stop root from writing; run as another user";
    }
    for (int round = 0; round < c.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Path folder = folder_ / ("round" + std::to_string(round));
        const Path path = folder / "prefs.db";
        std::filesystem::create_directories(folder);
        c.setup(path);
        // A failed ASSERT in Save or RunSql leaves only that helper, so the test has to stop here
        // itself.
        if (HasFatalFailure()) return;
        const std::string before = ReadFile(path);
        // Drops what setup logged, so that ExpectLog judges only the play.
        Debug::Clear();

        std::shared_ptr<PreferenceStore> store = c.play(path);
        ASSERT_NE(store, nullptr);
        ExpectKeys(*store, c.during, "while playing");
        if (c.problem) {
            EXPECT_TRUE(store->storageProblem().starts_with(c.problem)) << store->storageProblem();
            EXPECT_NE(store->storageProblem().find(folder.string()), std::string::npos)
                << "the message names where the save is";
        } else {
            EXPECT_EQ(store->storageProblem(), "");
        }
        ExpectLog(c.logged);
        ExpectFile(path, c.file, before);

        // The store is released first, so the restart reads what reached the file rather than
        // sharing it with an open store.
        store.reset();
        std::shared_ptr<PreferenceStore> restarted = OpenPreferenceStore(path);
        ExpectKeys(*restarted, c.afterRestart.value_or(c.during), "after a restart");
        restarted.reset();
        // The restart above had to meet the same permissions as the play. They are given back only
        // now, so that the temporary folder can be cleared away.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        if (std::filesystem::exists(path)) {
            std::filesystem::permissions(
                path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedDataTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so the row names must keep to
                             // that.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace td
