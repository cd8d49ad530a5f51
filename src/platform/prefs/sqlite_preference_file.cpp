#include "platform/prefs/sqlite_preference_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/engine/log.h"

namespace td::sqlite_prefs {

namespace {

constexpr int kSchemaVersion = 1;
// Another copy of the game may hold the write lock for a moment.
constexpr int kBusyMilliseconds = 2000;

// The value column is untyped on purpose: the type column says how to read it,
// and the CHECK keeps the two consistent for anything this game writes.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key   TEXT PRIMARY KEY NOT NULL,"
    "  type  INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    "  value ANY NOT NULL,"
    "  CHECK ((type = 0 AND typeof(value) = 'integer') OR"
    "         (type = 1 AND typeof(value) = 'real') OR"
    "         (type = 2 AND typeof(value) = 'text'))"
    ") STRICT;";

FileIdentity IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

bool NotWritable(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// In the player's words, since it is shown on screen.
std::string ReadOnlyCause(const std::filesystem::path& path, bool forced) {
    if (forced) return "the save file was opened read-only";
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && NotWritable(path)) {
        return "the save file is read-only";
    }
    if (NotWritable(FolderOf(path))) return "the save folder is read-only";
    return "the save file cannot be written";
}

// In the player's words, since it is shown on screen.
std::string UnavailableCause(int primaryCode) {
    switch (primaryCode) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save file is in use by another program";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
            return "the disk reported an error reading the save file";
        default:
            return "the save file cannot be opened";
    }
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

void CloseJudged(sqlite3* db) {
    if (!db) return;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

OpenedFile Judge(OpenedFile& out, sqlite3* db, Verdict verdict, std::string reason) {
    CloseJudged(db);
    out.db = nullptr;
    out.verdict = verdict;
    out.reason = std::move(reason);
    return std::move(out);
}

// A failed SQLite call: a refused write means read-only, a damaged file
// unreadable, anything else (busy, locked, I/O) leaves the file alone.
OpenedFile Fail(OpenedFile& out, sqlite3* db, int code, const char* what,
                const std::filesystem::path& path, bool forced) {
    const int primary = code & 0xff;
    if (primary == SQLITE_READONLY ||
        (primary == SQLITE_CANTOPEN && !out.judged.exists && NotWritable(FolderOf(path)))) {
        return Judge(out, db, Verdict::ReadOnly, ReadOnlyCause(path, forced));
    }
    std::string reason = what;
    if (db) {
        reason += ": ";
        reason += sqlite3_errmsg(db);
    }
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT) {
        return Judge(out, db, Verdict::Unreadable, std::move(reason));
    }
    out.detail = std::move(reason);
    return Judge(out, db, Verdict::Unavailable, UnavailableCause(primary));
}

// A commit from another copy may arrive between our commit and the switch;
// the switch then reports busy at once instead of waiting (SQLite refuses to
// wait where waiting could deadlock), so it is retried for the busy timeout.
int SwitchToWal(sqlite3* db, std::string& mode) {
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + milliseconds(kBusyMilliseconds);
    for (;;) {
        int rc = QueryText(db, "PRAGMA journal_mode=WAL;", mode);
        if ((rc & 0xff) != SQLITE_BUSY || steady_clock::now() >= giveUp) return rc;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

std::string Quoted(std::string_view key) {
    return "Preference \"" + std::string(key) + "\"";
}

std::optional<PrefValue> DecodeRow(sqlite3_stmt* stmt, const std::string& key) {
    const int type =
        sqlite3_column_type(stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int(stmt, 1) : -1;
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == 0 && storage == SQLITE_INTEGER) {
        const std::int64_t stored = sqlite3_column_int64(stmt, 2);
        constexpr std::int64_t lowest = std::numeric_limits<int32_t>::min();
        constexpr std::int64_t highest = std::numeric_limits<int32_t>::max();
        if (stored < lowest || stored > highest) {
            const std::int64_t clamped = stored < lowest ? lowest : highest;
            Debug::LogWarning(Quoted(key) + " holds " + std::to_string(stored) +
                              ", beyond a 32-bit integer; read as " + std::to_string(clamped));
            return PrefValue{static_cast<int32_t>(clamped)};
        }
        return PrefValue{static_cast<int32_t>(stored)};
    }
    // An integer in a float row is a number all the same (other programs write them).
    if (type == 1 && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double stored = sqlite3_column_double(stmt, 2);
        constexpr double highest = std::numeric_limits<float>::max();
        if (!std::isfinite(stored)) {
            Debug::LogWarning(Quoted(key) + " holds a float that is not finite; left out");
            return std::nullopt;
        }
        if (std::fabs(stored) > highest) {
            const double clamped = stored < 0 ? -highest : highest;
            Debug::LogWarning(Quoted(key) + " holds " + std::to_string(stored) +
                              ", beyond a float; read as " + std::to_string(clamped));
            return PrefValue{static_cast<float>(clamped)};
        }
        return PrefValue{static_cast<float>(stored)};
    }
    if (type == 2 && storage == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(stmt, 2);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
        return PrefValue{std::string(text ? reinterpret_cast<const char*>(text) : "", size)};
    }
    static constexpr const char* kStorage[] = {"?", "integer", "float", "text", "blob", "null"};
    Debug::LogWarning(Quoted(key) + " cannot be read (type " + std::to_string(type) + " with a " +
                      kStorage[storage >= 1 && storage <= 5 ? storage : 0] + " value); left out");
    return std::nullopt;
}

// "file:" URI of `path` with the characters a URI gives meaning escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

std::optional<PrefValues> ReadOnce(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    PrefValues values;
    int rc = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = ReadValues(db, values);
    CloseJudged(db);
    if (rc != SQLITE_DONE) return std::nullopt;
    return values;
}

}  // namespace

OpenedFile OpenFile(const std::filesystem::path& path, PrefDurability durability, bool readOnly) {
    OpenedFile out;
    out.judged = IdentityOf(path);
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(out, db, rc, "cannot open", path, readOnly);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // Until the file is judged ours, closing must not fold a WAL into it: a file
    // that is not ours is kept, or moved aside, exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(out, db, SQLITE_READONLY, "cannot write", path, readOnly);
    }

    // The write lock is held from here to the commit, so no other copy creates,
    // judges or changes the file in between. Nothing is written until the file is
    // judged new or ours. Reading the version reads the file header: a file that
    // is not SQLite fails here.
    if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot lock", path, readOnly);
    }
    std::string version, check, tables;
    if ((rc = QueryText(db, "PRAGMA user_version;", version)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot read", path, readOnly);
    }
    const long long schema = std::strtoll(version.c_str(), nullptr, 10);
    if (schema > kSchemaVersion) {
        out.detail =
            "save version " + version + ", this version reads " + std::to_string(kSchemaVersion);
        return Judge(out, db, Verdict::Newer, "the save file is from a newer version of the game");
    }
    if ((rc = QueryText(db, "PRAGMA quick_check;", check)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot read", path, readOnly);
    }
    if (check != "ok") {
        if (schema == kSchemaVersion) ReadValues(db, out.salvaged, &out.unsalvaged);
        return Judge(out, db, Verdict::Unreadable, "damaged (" + check + ")");
    }
    if ((rc = QueryText(db, "SELECT count(*) FROM sqlite_schema;", tables)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot read the schema", path, readOnly);
    }
    if (version == "0" && tables == "0") {
        std::string create =
            std::string(kCreateSchema) + "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return Fail(out, db, rc, "cannot create the table", path, readOnly);
        }
    } else if (schema != kSchemaVersion) {
        return Judge(out, db, Verdict::Unreadable,
                     "not a preference database (schema version " + version + ")");
    } else {
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &select, nullptr);
        sqlite3_finalize(select);
        if (rc != SQLITE_OK) {
            return Judge(out, db, Verdict::Unreadable,
                         "not a preference database (no prefs table)");
        }
    }
    if ((rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot write", path, readOnly);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // A folder the game may not write shows here for a file not yet in WAL mode
    // (there is no -wal to make), and at the lock above for one that is (no -shm).
    std::string mode;
    if ((rc = SwitchToWal(db, mode)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot switch to WAL", path, readOnly);
    }
    if (mode != "wal") {
        out.detail = "cannot switch to WAL (" + mode + ")";
        return Judge(out, db, Verdict::Unavailable, "the save file cannot be opened");
    }
    const char* sync = durability == PrefDurability::PowerLoss ? "PRAGMA synchronous=FULL;"
                                                               : "PRAGMA synchronous=NORMAL;";
    if ((rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(out, db, rc, "cannot set synchronous mode", path, readOnly);
    }
    out.db = db;
    out.verdict = Verdict::Ours;
    return out;
}

MoveOutcome MoveAside(const std::filesystem::path& path, const FileIdentity& judged,
                      std::filesystem::path& movedTo) {
    // Copies of the game that judged the same file unreadable take turns on the
    // folder's lock; only the first finds it still in place and moves it. The
    // lock is on the folder, never on a database file: closing another
    // descriptor of a database would drop SQLite's locks on it.
    int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) flock(folder, LOCK_EX);
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) close(fd);
        }
    } unlock{folder};

    if (!judged.exists || IdentityOf(path) != judged) return MoveOutcome::Replaced;
    std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::error_code ec;
    movedTo = base;
    for (int n = 2; std::filesystem::exists(movedTo, ec); ++n) {
        movedTo = base + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, movedTo, ec);
    if (ec) return MoveOutcome::Failed;
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = path.string() + companion;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, movedTo.string() + companion, ec);
        }
    }
    return MoveOutcome::Moved;
}

int ReadValues(sqlite3* db, PrefValues& out, int* unreadable) {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &rows, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(rows, 0);
        std::string name(key ? reinterpret_cast<const char*>(key) : "",
                         static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        if (std::optional<PrefValue> value = DecodeRow(rows, name)) {
            out.emplace(std::move(name), std::move(*value));
        } else if (unreadable) {
            ++*unreadable;
        }
    }
    sqlite3_finalize(rows);
    return rc;
}

std::optional<PrefValues> ReadWithoutWriting(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    if (std::optional<PrefValues> values = ReadOnce(path.string(), SQLITE_OPEN_READONLY)) {
        return values;
    }
    // A WAL file in a folder the game cannot write is unreadable the usual way
    // (SQLite cannot make its -shm beside it). With no -wal beside it the file
    // holds everything and nothing can change it, so it is read as immutable.
    if (std::filesystem::exists(path.string() + "-wal", ec)) return std::nullopt;
    return ReadOnce(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

}  // namespace td::sqlite_prefs
