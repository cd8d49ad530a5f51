/*
 * Keeps the game's preferences in one SQLite file while serving every read from values_, a copy of
 * the table loaded at open. Open has the file judged, moves a damaged one aside and judges again,
 * then builds a store either on the open database or, for a read-only or newer file, on memory
 * alone with db_ null. Write and DeleteAll change values_ first and then the disk, so a disk
 * failure is logged and the running game carries on. OpenPreferenceStore wraps this for the game
 * and falls back to an in-memory store when Open returns null.
 */
#include "platform/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/prefs/sqlite_preference_file.h"

namespace td {

namespace {

using sqlite_prefs::MoveOutcome;
using sqlite_prefs::OpenedFile;
using sqlite_prefs::Verdict;

// The type is updated together with the value because a key may change type: a key holding the
// integer 3 that is then written as 0.5 needs both columns changed. The parameter numbers match
// the positions Bind uses.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";
// A key already present is left alone and the step still ends in SQLITE_DONE, so Recover does not
// take a duplicate for a failure.
constexpr const char* kInsertIfMissing =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO NOTHING;";

// A file moved aside is judged again in its place; another copy of the game
// may have replaced it meanwhile, so a few rounds are allowed.
constexpr int kJudgements = 4;

constexpr const char* kNotKept = "progress will not be kept";

// SQLITE_STATIC makes SQLite keep the pointers instead of copying the bytes, so key and value must
// stay alive and unchanged until StepOnce has cleared the bindings. Lengths are passed explicitly,
// as a string_view need not end in a zero byte.
void Bind(sqlite3_stmt* stmt, std::string_view key, const PrefValue& value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The type column holds the variant's index, so reordering the alternatives of PrefValue would
    // change the meaning of rows already on disk.
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

// Runs a bound statement once and readies it for the next binding.
int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // A statement must be reset before it can be bound again, whether the step succeeded or not.
    // The step's own code is what callers get.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

std::string PlayerMessage(const std::string& why, const std::filesystem::path& where) {
    return "Progress will not be kept: " + why + " (" + where.string() + ").";
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& path, SqlitePreferenceOptions options, std::string* whyNot) {
    // Gives every failing return the same shape: the cause in the player's words goes to whyNot,
    // when there is one, and the caller gets null. The technical detail goes to the log
    // separately.
    auto refuse = [whyNot](std::string cause) {
        if (whyNot) *whyNot = std::move(cause);
        return nullptr;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    OpenedFile opened;
    std::filesystem::path movedTo;
    std::string damage;
    PrefValues salvaged;
    int unsalvaged = 0;
    // A usable file takes one round. A damaged one usually takes two: the first moves it aside,
    // the second creates and judges the fresh file at the same path.
    for (int round = 0; round < kJudgements; ++round) {
        opened = sqlite_prefs::OpenFile(path, options.durability, options.readOnly);
        if (opened.verdict != Verdict::Unreadable) break;
        std::filesystem::path to;
        switch (sqlite_prefs::MoveAside(path, opened.judged, to)) {
            // The breaks in this switch leave only the switch, so both Moved and Replaced go on to
            // another round.
            case MoveOutcome::Moved:
                movedTo = std::move(to);
                // Taken out of opened now, because the next round overwrites it; Recover and the
                // final log message need them after the loop.
                damage = std::move(opened.reason);
                salvaged = std::move(opened.salvaged);
                unsalvaged = opened.unsalvaged;
                break;
            case MoveOutcome::Replaced:
                break;
            case MoveOutcome::Failed:
                Debug::LogError("Preferences at " + path.string() + " are unreadable (" +
                                opened.reason + ") and could not be moved aside");
                return refuse("the save file is damaged and cannot be moved aside");
        }
    }

    switch (opened.verdict) {
        case Verdict::Ours:
            break;
        case Verdict::ReadOnly:
        case Verdict::Newer: {
            // The null database is what keeps this store off the disk: Write and DeleteAll stop
            // after changing memory. If the values cannot be read either, the store starts empty.
            // The constructor is private, so make_unique cannot be used here.
            std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(nullptr, path));
            if (std::optional<PrefValues> values = sqlite_prefs::ReadWithoutWriting(path)) {
                store->values_ = std::move(*values);
            }
            store->storageProblem_ = PlayerMessage(opened.reason, path);
            const std::string detail = opened.detail.empty() ? "" : " (" + opened.detail + ")";
            Debug::LogError("Preferences at " + path.string() + ": " + opened.reason + detail +
                            "; left as it is, running on a copy of its " +
                            std::to_string(store->values_.size()) + " keys in memory, " + kNotKept);
            return store;
        }
        // Reached only when the last permitted round also found an unreadable file.
        case Verdict::Unreadable:
            Debug::LogError("Preferences at " + path.string() + " are still unreadable (" +
                            opened.reason + ")");
            return refuse("the save file is damaged");
        case Verdict::Unavailable:
            Debug::LogError("Preferences at " + path.string() + " unavailable: " + opened.reason +
                            " (" + opened.detail + ")");
            return refuse(std::move(opened.reason));
    }

    // The store owns the connection from here on, so each return below that drops the store also
    // closes the database.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(opened.db, path));
    // Anything but SQLITE_DONE means the walk stopped early, and values_ would silently lack keys
    // that are in the file.
    if (sqlite_prefs::ReadValues(opened.db, store->values_) != SQLITE_DONE || !store->Prepare()) {
        Debug::LogError("Preferences at " + path.string() +
                        " cannot be read: " + sqlite3_errmsg(opened.db));
        return refuse("the save file cannot be read");
    }
    if (!movedTo.empty()) {
        // Runs after ReadValues so that keys already in the new file, perhaps written by another
        // copy of the game, are in values_ and win over the salvaged ones.
        store->Recover(salvaged);
        std::string recovered;
        // With 7 keys salvaged and 2 lost the log says "with 7 of 9 keys recovered"; when no rows
        // were found at all, nothing is added.
        if (!salvaged.empty() || unsalvaged > 0) {
            recovered = " with " + std::to_string(salvaged.size()) + " of " +
                        std::to_string(salvaged.size() + static_cast<size_t>(unsalvaged)) +
                        " keys recovered";
        }
        Debug::LogError("Preferences at " + path.string() + " are unreadable (" + damage +
                        "); kept as " + movedTo.string() + ", starting fresh" + recovered);
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

// Statements are finalized first, since sqlite3_close refuses to close a connection that still has
// any. All three calls accept null, which covers a memory-only store and a Prepare that failed
// halfway.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

// SQLite resolves table names while preparing, so table prefs must exist by now. The persistent
// flag tells SQLite that the statements will be kept and reused for long.
bool SqlitePreferenceStore::Prepare() {
    return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs;", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                              nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::Recover(const PrefValues& salvaged) {
    if (salvaged.empty()) return;
    sqlite3_stmt* insert = nullptr;
    // One transaction: the recovered keys arrive together or not at all.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kInsertIfMissing, -1, &insert, nullptr);
    for (auto it = salvaged.begin(); rc == SQLITE_OK && it != salvaged.end(); ++it) {
        Bind(insert, it->first, it->second);
        // SQLITE_DONE is turned into SQLITE_OK so the loop goes on; any other result ends it and
        // skips the commit.
        rc = StepOnce(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Debug::LogError(std::string("Recovered preferences not saved: ") + sqlite3_errmsg(db_));
        // Autocommit is off only while a transaction is open. A failed BEGIN never opened one, and
        // some errors make SQLite roll back by itself, so there may be nothing left to undo.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    // Kept for this run either way; a key already in the new file is newer.
    for (const auto& [key, value] : salvaged) values_.emplace(key, value);
}

// Never reads the database, so changes another process makes after open are not seen here.
std::optional<PrefValue> SqlitePreferenceStore::Find(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqlitePreferenceStore::Write(std::string_view key, const PrefValue& value) {
    // The copy in memory changes even when the disk refuses the write, so the
    // running game stays consistent; the failure is logged as an error.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (!db_) return;  // the player was told at open that nothing is kept

    Bind(upsert_, key, value);
    // Autocommit: the statement is its own transaction, committed when step returns.
    if (StepOnce(upsert_) != SQLITE_DONE) {
        Debug::LogError("Preference \"" + std::string(key) +
                        "\" not saved: " + sqlite3_errmsg(db_));
    }
}

// If the delete fails, the rows still on disk are loaded again at the next open, although this run
// sees none.
void SqlitePreferenceStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        Debug::LogError(std::string("Preferences not cleared: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(deleteAll_);
}

std::optional<std::filesystem::path> DefaultPreferencePath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is skipped: with "data" there and HOME set to
    // /home/player, the result is /home/player/.local/share/tarmac-drift/prefs.db.
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / "tarmac-drift" / "prefs.db";
}

std::shared_ptr<PreferenceStore> OpenPreferenceStore(
    const std::optional<std::filesystem::path>& path, SqlitePreferenceOptions options) {
    std::optional<std::filesystem::path> where = path ? path : DefaultPreferencePath();
    if (!where) {
        Debug::LogError(
            std::string("No folder for preferences (neither XDG_DATA_HOME nor HOME); ") + kNotKept);
        return std::make_shared<MemoryPreferenceStore>(
            "Progress will not be kept: there is no folder for saved games "
            "(neither XDG_DATA_HOME nor HOME is set).");
    }
    std::string whyNot;
    // A store running on a memory copy is not null, so it is returned here with its own
    // storageProblem; only a refusal falls through, and then whyNot is set.
    if (std::shared_ptr<PreferenceStore> store =
            SqlitePreferenceStore::Open(*where, options, &whyNot)) {
        return store;
    }
    Debug::LogError(std::string("Running on preferences in memory; ") + kNotKept);
    return std::make_shared<MemoryPreferenceStore>(PlayerMessage(whyNot, *where));
}

}  // namespace td
