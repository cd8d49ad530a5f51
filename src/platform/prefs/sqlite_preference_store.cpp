#include "platform/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/prefs/memory_preference_store.h"

namespace td {

namespace {

constexpr int kSchemaVersion = 1;

// The value column is untyped on purpose: the type column says how to read it,
// and the CHECK keeps the two consistent for anything this game writes.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  type  INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    "  value ANY NOT NULL,"
    "  CHECK ((type = 0 AND typeof(value) = 'integer') OR"
    "         (type = 1 AND typeof(value) = 'real') OR"
    "         (type = 2 AND typeof(value) = 'text'))"
    ") STRICT;";

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";

// Why a database could not be used; only an unreadable file is moved aside.
enum class OpenFailure { None, Unreadable, Unavailable };

struct OpenResult {
    sqlite3* db = nullptr;
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

OpenFailure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenFailure::Unreadable;
        default:  // busy, locked, no permission, disk I/O: the file may be fine
            return OpenFailure::Unavailable;
    }
}

OpenResult Fail(sqlite3* db, int code, std::string reason) {
    if (db) {
        reason += ": ";
        reason += sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    return {nullptr, Classify(code), std::move(reason)};
}

OpenResult FailUnreadable(sqlite3* db, std::string reason) {
    sqlite3_close(db);
    return {nullptr, OpenFailure::Unreadable, std::move(reason)};
}

// Runs a statement that returns at most one row and hands back its first column
// as text (empty when no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    out.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0)) {
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

OpenResult OpenDatabase(const std::filesystem::path& path, PrefDurability durability) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    // Everything up to the schema check only reads, so a file that turns out not
    // to be ours is moved aside exactly as it was found. The first statement reads
    // the file header: a file that is not SQLite fails here.
    std::string text, version, tables;
    if ((rc = QueryText(db, "PRAGMA quick_check;", text)) != SQLITE_OK) {
        return Fail(db, rc, "cannot read");
    }
    if (text != "ok") return FailUnreadable(db, "damaged (" + text + ")");
    if ((rc = QueryText(db, "PRAGMA user_version;", version)) != SQLITE_OK ||
        (rc = QueryText(db, "SELECT count(*) FROM sqlite_schema;", tables)) != SQLITE_OK) {
        return Fail(db, rc, "cannot read the schema");
    }
    const bool fresh = version == "0" && tables == "0";
    if (!fresh) {
        if (version != std::to_string(kSchemaVersion)) {
            return FailUnreadable(db, "not a preference database (schema version " + version + ")");
        }
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            return FailUnreadable(db, "not a preference database (no prefs table)");
        }
    }

    if ((rc = QueryText(db, "PRAGMA journal_mode=WAL;", text)) != SQLITE_OK) {
        return Fail(db, rc, "cannot switch to WAL");
    }
    if (text != "wal") return Fail(db, SQLITE_CANTOPEN, "cannot switch to WAL (" + text + ")");
    const char* sync = durability == PrefDurability::PowerLoss ? "PRAGMA synchronous=FULL;"
                                                               : "PRAGMA synchronous=NORMAL;";
    if ((rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(db, rc, "cannot set synchronous mode");
    }
    if (fresh) {
        std::string create = std::string("BEGIN;") + kCreateSchema +
                             "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return Fail(db, rc, "cannot create the table");
        }
    }
    return {db, OpenFailure::None, {}};
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Moves the unreadable file and its companions out of the way, keeping them for
// the player (or us) to recover. Returns false when the file could not be moved.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::error_code ec;
    movedTo = base;
    for (int n = 2; std::filesystem::exists(movedTo, ec); ++n) {
        movedTo = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, movedTo, ec);
    if (ec) return false;
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = path.string() + companion;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, movedTo.string() + companion, ec);
        }
    }
    return true;
}

std::optional<PrefValue> ReadRow(sqlite3_stmt* stmt) {
    switch (sqlite3_column_int(stmt, 1)) {
        case 0:
            return PrefValue{static_cast<int32_t>(sqlite3_column_int64(stmt, 2))};
        case 1:
            return PrefValue{static_cast<float>(sqlite3_column_double(stmt, 2))};
        case 2: {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            size_t size = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
            return PrefValue{std::string(text ? reinterpret_cast<const char*>(text) : "", size)};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& path, SqlitePreferenceOptions options) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    OpenResult opened = OpenDatabase(path, options.durability);
    if (opened.failure == OpenFailure::Unreadable) {
        std::filesystem::path movedTo;
        if (!MoveAside(path, movedTo)) {
            Debug::LogError("Preferences at " + path.string() + " are unreadable (" +
                            opened.reason + ") and could not be moved aside");
            return nullptr;
        }
        Debug::LogError("Preferences at " + path.string() + " are unreadable (" + opened.reason +
                        "); kept as " + movedTo.string() + ", starting fresh");
        opened = OpenDatabase(path, options.durability);
    }
    if (!opened.db) {
        Debug::LogError("Preferences at " + path.string() + " unavailable: " + opened.reason);
        return nullptr;
    }

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(opened.db, path));
    sqlite3_stmt* load = nullptr;
    int rc =
        sqlite3_prepare_v2(opened.db, "SELECT key, type, value FROM prefs;", -1, &load, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(load, 0);
            std::string name(key ? reinterpret_cast<const char*>(key) : "",
                             static_cast<size_t>(sqlite3_column_bytes(load, 0)));
            if (std::optional<PrefValue> value = ReadRow(load)) {
                store->values_.emplace(std::move(name), std::move(*value));
            } else {
                Debug::LogWarning("Preference \"" + name + "\" has an unknown type; ignored");
            }
        }
        sqlite3_finalize(load);
    }
    if (rc != SQLITE_DONE ||
        sqlite3_prepare_v3(opened.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &store->upsert_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(opened.db, "DELETE FROM prefs;", -1, SQLITE_PREPARE_PERSISTENT,
                           &store->deleteAll_, nullptr) != SQLITE_OK) {
        Debug::LogError("Preferences at " + path.string() +
                        " cannot be read: " + sqlite3_errmsg(opened.db));
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close(db_);
}

std::optional<PrefValue> SqlitePreferenceStore::Find(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqlitePreferenceStore::Set(std::string_view key, const PrefValue& value) {
    // The copy in memory changes even when the disk refuses the write, so the
    // running game stays consistent; the failure is logged as an error.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }

    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    // Autocommit: the statement is its own transaction, committed when step returns.
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        Debug::LogError("Preference \"" + std::string(key) +
                        "\" not saved: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SqlitePreferenceStore::DeleteAll() {
    values_.clear();
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        Debug::LogError(std::string("Preferences not cleared: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(deleteAll_);
}

std::optional<std::filesystem::path> DefaultPreferencePath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
            "No folder for preferences (neither XDG_DATA_HOME nor HOME); "
            "progress will not be kept");
        return std::make_shared<MemoryPreferenceStore>();
    }
    if (std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(*where, options)) {
        return store;
    }
    Debug::LogError("Running on preferences in memory; progress will not be kept");
    return std::make_shared<MemoryPreferenceStore>();
}

}  // namespace td
