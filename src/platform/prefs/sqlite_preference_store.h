#pragma once
// The durable preference store: one SQLite database file per player.
//
// Every write is committed in its own transaction before it returns, so a write
// that returned survives the process being killed. Reads are served from a copy
// of the table loaded at open and kept in step with every write.
//
// What the store does with the file it finds at open:
// - new, or ours: used; two copies of the game opening a new file at once both
//   end up on the one file the first of them created;
// - not a readable preference database (not SQLite, damaged, a row breaking the
//   table's rules, another program's schema): never written over. It is moved
//   aside as "<name>.corrupt-<UTC stamp>" with its -wal/-shm companions, an
//   error is logged, and a fresh database takes its place holding every key that
//   could still be read from it;
// - read-only (the file, its folder) or saved by a newer version of the game:
//   never written, never moved. The store runs on a copy of its values in
//   memory, and storageProblem() tells the player their progress is not kept;
// - busy, locked by another program, no permission to read: left alone, and
//   Open fails.
#include <filesystem>
#include <memory>

#include "platform/prefs/memory_preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace td {

// How much a committed write survives. In WAL mode, synchronous=NORMAL makes a
// commit durable against the process dying (the WAL frames are in the OS before
// the commit returns) but a power cut may roll back the last commits;
// synchronous=FULL syncs the WAL on every commit and survives power loss too,
// at several times the cost per write.
enum class PrefDurability {
    ProcessCrash,  // synchronous=NORMAL
    PowerLoss,     // synchronous=FULL
};

struct SqlitePreferenceOptions {
    // The game writes its preferences on the main thread, often several keys at
    // once (a level completed, a car bought). With FULL each write waits for a
    // disk sync, whose cost depends on the player's disk (tens of microseconds on
    // an SSD, milliseconds on a slow card or disk) and shows up as a hitch; with
    // NORMAL a write costs the same everywhere and still survives the process
    // being killed, the failure players actually meet. A power cut may then roll
    // back the last writes, never damage the file. bench_prefs measures both.
    PrefDurability durability = PrefDurability::ProcessCrash;
    // Opens the file without ever writing to it, as the game does with a file it
    // may not write: the values are read into memory, changes stay there.
    bool readOnly = false;
};

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Opens or creates the database at `path` (creating its folder). Returns null,
    // with an error logged, only when nothing can be read or kept there at all (a
    // folder that cannot be made, a file locked by another running game); then
    // `whyNot`, when given, receives the reason in the player's words.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path,
                                                       SqlitePreferenceOptions options = {},
                                                       std::string* whyNot = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PrefValue> Find(std::string_view key) override;
    void DeleteAll() override;
    std::string storageProblem() const override { return storageProblem_; }

    const std::filesystem::path& path() const { return path_; }
    // False when the store runs on a copy in memory (read-only or newer file).
    bool writesToDisk() const { return db_ != nullptr; }

  protected:
    void Write(std::string_view key, const PrefValue& value) override;

  private:
    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path);
    bool Prepare();
    // Adds keys read from a damaged file, never over a key already here.
    void Recover(const PrefValues& salvaged);

    sqlite3* db_ = nullptr;  // null: values live in memory only
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::filesystem::path path_;
    PrefValues values_;
    std::string storageProblem_;
};

// "$XDG_DATA_HOME/tarmac-drift/prefs.db", or under "$HOME/.local/share" when
// XDG_DATA_HOME is unset or not absolute; none when neither is known.
std::optional<std::filesystem::path> DefaultPreferencePath();

// The store the game runs on: the SQLite store at `path` (the default path when
// none is given), or an in-memory store, with an error logged and a storage
// problem for the player, when no durable store can be opened. Never fails.
std::shared_ptr<PreferenceStore> OpenPreferenceStore(
    const std::optional<std::filesystem::path>& path = std::nullopt,
    SqlitePreferenceOptions options = {});

}  // namespace td
