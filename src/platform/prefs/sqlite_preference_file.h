#pragma once
// The preference database file as the SQLite store meets it at open: the
// verdict on what the file is, reached under the file's write lock, moving a
// damaged file aside, and reading values without writing. Internal to the
// SQLite store.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"

struct sqlite3;

namespace td::sqlite_prefs {

enum class Verdict {
    Ours,         // a preference database of this version, new or old, writable
    Unreadable,   // damaged, not SQLite, or another program's schema: move aside
    ReadOnly,     // ours or new, but the game may not write it
    Newer,        // written by a newer version of the game: never touched
    Unavailable,  // busy, locked, no permission, disk error: the file may be fine
};

// Which file a verdict is about, so that a copy of the game never moves aside a
// file another copy has put in its place meanwhile.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct OpenedFile {
    sqlite3* db = nullptr;  // open for Ours only; the caller closes it
    Verdict verdict = Verdict::Unavailable;
    // Why it is not Ours: in the player's words except for Unreadable (which
    // the player never sees, the file being replaced), with `detail` for the log.
    std::string reason;
    std::string detail;
    FileIdentity judged;
    // An unreadable file of ours: the rows that could still be read, and how
    // many could not.
    PrefValues salvaged;
    int unsalvaged = 0;
};

// Opens `path` (creating it when missing) and judges it. Every check runs in
// one transaction that holds the write lock, so two copies of the game opening
// a new file at once see it either new or created, never half-made; nothing is
// written before the file is judged ours or new.
OpenedFile OpenFile(const std::filesystem::path& path, PrefDurability durability, bool readOnly);

enum class MoveOutcome {
    Moved,     // kept as "<name>.corrupt-<UTC stamp>" with its companions
    Replaced,  // the file is no longer the one judged: judge again
    Failed,
};
MoveOutcome MoveAside(const std::filesystem::path& path, const FileIdentity& judged,
                      std::filesystem::path& movedTo);

// Reads table prefs into `out`. A row that is not a value of this game is
// logged and left out (counted in `unreadable`); an integer beyond 32 bits or
// a float beyond float range is clamped and logged. Returns the SQLite code the
// walk ended with: SQLITE_DONE when every row was visited.
int ReadValues(sqlite3* db, PrefValues& out, int* unreadable = nullptr);

// The values in a file the game must not write, read without writing to it;
// none when it cannot be read.
std::optional<PrefValues> ReadWithoutWriting(const std::filesystem::path& path);

}  // namespace td::sqlite_prefs
