// The preference store: typed keys in memory, mirrored into SQLite at <dir>/prefs.db.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/prefs/PrefJournal.h"

struct sqlite3;
struct sqlite3_stmt;

// Reads and writes touch only the in-memory map, so a setter costs a hash lookup and a journal
// append. Changed keys are marked dirty and written to SQLite (table
// `kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) STRICT`, WAL, synchronous=NORMAL)
// in one transaction, at most once a second from Tick and at once from Save (LocalSave::SaveAll,
// focus loss, quit).
//
// What survives what:
// - SIGKILL, SIGSEGV, abort, at any moment: nothing that a setter had returned from is lost. Each
//   change is also appended to a memory-mapped journal (see PrefJournal.h) that the kernel keeps
//   after the process dies; the next open replays it over the database and commits. SQLite's own
//   WAL keeps prefs.db itself intact across a kill in the middle of a commit.
// - A crash handler calling Save (through LocalSave::SaveAll): Save sees CrashHandler::Crashing()
//   and returns at once without touching SQLite or the heap, since the journal already holds
//   every change.
// - Power loss: at most what the kernel had not yet written back; a damaged journal tail is
//   ignored, never replayed.
//
// Only a file that is not a database, is malformed or fails its quick check is moved aside, as
// prefs.db.broken-<UTC yyyymmdd-HHMMSS> (with its -wal and -shm), logged as an error naming both
// paths, and a fresh store starts. A store another program holds locked is waited for a few
// seconds and then left alone: Refusal() says why the game must not run on it. So is a file of the
// folder that is a symbolic link (never followed). A folder or file that cannot be written is read
// as it is and nothing is written back. A journal whose records do not all check out is replayed
// as far as they do and kept aside; one written for another store is kept aside unreplayed.
// LastOpenProblem() keeps the texts for the log, Problems() what the screen tells the player.
//
// A new save's database is made (with its several syncs) on a worker thread, so that it does not
// hold up the first frame; until it exists the journal, which names the store being made, keeps
// every change, and the first commit waits for it.
class PrefStore {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kCommitInterval{1000};

    // What opening ran into that the player should hear of (several may be set).
    struct Problems {
        bool storeKeptAside = false;   // the saved game was unreadable, kept aside; a new one started
        bool journalKeptAside = false; // recent changes that did not check out were kept aside
        bool readOnly = false;         // the save is read as it is; progress is not saved
        bool memoryOnly = false;       // the save folder cannot be used at all; progress is not saved
        bool Any() const { return storeKeptAside || journalKeptAside || readOnly || memoryOnly; }
    };
    struct Options {
        // How long a store that another program holds locked is waited for before giving up.
        std::chrono::milliseconds lockWait{3000};
        // Runs on the worker before a new save's database is made (tests hold the worker there).
        std::function<void()> beforeMakingDatabase;
    };

    // A store at dir (created when missing). Always usable; LastOpenProblem says what went wrong.
    static std::unique_ptr<PrefStore> Create(const std::filesystem::path& dir) {
        return Create(dir, Options{});
    }
    static std::unique_ptr<PrefStore> Create(const std::filesystem::path& dir, const Options& options);
    // A store that keeps everything in memory only (nothing to open, nothing written).
    static std::unique_ptr<PrefStore> CreateInMemory();

    // The process-wide store that LocalSave uses. Open replaces it with the store at dir (the
    // launcher chooses the folder; DefaultDir() when it has none). Before any Open, Current() is a
    // memory-only store, so nothing is ever written to a folder nobody chose.
    static PrefStore& Open(const std::filesystem::path& dir);
    static PrefStore& Current();
    // Swaps the process-wide store, returning the one it replaces (may be null): tests point
    // LocalSave at a temporary store and put the old one back.
    static std::unique_ptr<PrefStore> Install(std::unique_ptr<PrefStore> store);
    // Saves and closes the process-wide store (quit); Current() then starts a memory-only one.
    static void Close();
    // $XDG_DATA_HOME/reelstack, else ~/.local/share/reelstack.
    static std::filesystem::path DefaultDir();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reading a key that holds another kind gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    // The text a key holds, without a copy (good until the key next changes); null when it holds none.
    const std::string* TextOf(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    // The kind a key holds, or false when absent.
    bool KindOf(std::string_view key, PrefKind& kind) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Blocks until a new save's database exists (for tests and fuzzers that copy the folder).
    void WaitForDatabase() {
        if (m_creating.valid()) FinishNewDatabase();
    }

    // Writes every pending change now. False when SQLite refused (logged; the changes stay pending
    // and the next Tick tries again).
    bool Save();
    // Save, unless a new save's database is still being made: then it is not waited for. The changes
    // are in the journal meanwhile, which keeps them through a kill as a commit would, and the first
    // Tick that finds the database made commits them at once.
    bool SaveWhenReady();
    // Called every frame: commits pending changes when a second has passed since the last commit.
    void Tick();
    void Tick(Clock::time_point now);

    const std::string& LastOpenProblem() const { return m_openProblem; }
    const Problems& OpenProblems() const { return m_problems; }
    // Non-empty when the game must not run on this folder at all (a locked store, a linked file):
    // nothing there has been touched, and the store works in memory only.
    const std::string& Refusal() const { return m_refusal; }
    bool InMemoryOnly() const { return m_db == nullptr && !m_creating.valid(); }
    bool ReadOnly() const { return m_readOnly; }
    // The id the database and its journal share (0 for a store in memory).
    std::uint64_t StoreId() const { return m_storeId; }
    const std::filesystem::path& DatabasePath() const { return m_dbPath; }
    std::size_t KeyCount() const { return m_map.size(); }
    bool HasPendingChanges() const { return !m_dirty.empty() || !m_deleted.empty() || m_deleteAll; }

private:
    struct Entry {
        PrefKind kind = PrefKind::Int;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string text;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    PrefStore() = default;

    // Opening, in steps; each returns an empty text on success or why it failed (code: SQLite's).
    std::string OpenDatabase(bool readOnly, int& code);
    std::string PrepareStatements();
    std::string LoadRows();
    void CloseDatabase(bool clearMap = true);
    void OpenJournal(const std::filesystem::path& dir, bool newStore);
    void OpenReadOnly(const std::filesystem::path& dir);
    void StartNewDatabase(const std::filesystem::path& dir);
    // Waits for a new save's database; false (and in memory from then on) when it could not be made.
    bool FinishNewDatabase();
    void ReportProblem(const std::string& text);
    void Refuse(const std::string& text);

    Node& Slot(std::string_view key, bool& created);
    void MarkDirty(Node& node);
    void Journal(PrefJournal::Op op, PrefKind kind, std::string_view key, const void* value,
                 std::size_t size);
    void Apply(const PrefJournal::Record& record);
    bool Commit(Clock::time_point now);

    Map m_map;
    std::vector<Node*> m_dirty; // keeps its capacity, so marking an existing key never allocates
    std::unordered_set<std::string, KeyHash, std::equal_to<>> m_deleted;
    bool m_deleteAll = false;

    std::filesystem::path m_dbPath;
    sqlite3* m_db = nullptr;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_clear;
    std::unique_ptr<PrefJournal> m_journal;
    bool m_journalFullWarned = false;

    Clock::time_point m_lastCommit{};
    bool m_commitFailing = false;
    // A SaveWhenReady came while the new database was being made.
    bool m_commitWhenMade = false;
    std::string m_openProblem;
    std::string m_refusal;
    Problems m_problems;
    Options m_options;
    bool m_readOnly = false;
    std::uint64_t m_storeId = 0;
    // A new save's database being made on the worker: the connection, or why it failed.
    struct Made {
        sqlite3* db = nullptr;
        std::string why;
    };
    std::future<Made> m_creating;
};
