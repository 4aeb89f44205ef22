// The preference store: the map, the batched SQLite commits, the journal replay, the move-aside.
#include "platform/prefs/PrefStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <random>
#include <system_error>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/services/CrashHandler.h"

namespace {

// A function-local static, so the slot is built on first use whatever order other globals start
// in. Open, Current, Install and Close all work on this one pointer, and whoever holds a reference
// from it depends on none of them replacing it.
std::unique_ptr<PrefStore>& CurrentSlot() {
    static std::unique_ptr<PrefStore> slot;
    return slot;
}

// UTC, so a change of time zone cannot reorder the names. The text is 15 characters, year to
// second with one dash, and sorts by time. Two calls within the same second give the same stamp,
// which is why MoveAside adds a counter.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &tm);
    return text.data();
}

// Looks at the name itself without following a link, so a dangling link counts as existing and is
// not renamed over. The type is asked first and fills ec for the second test; a lookup that fails
// for some other reason counts as not existing.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Renames file (and its SQLite companions) to file.broken-<stamp>[-n]; never overwrites.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& why) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    std::filesystem::path target = base;
    // The first try has no counter, the next ones end in -2, -3 and so on. The -wal name is tested
    // as well, because a companion left from an earlier move must not be overwritten or paired
    // with this file.
    for (int n = 2; Exists(target) || Exists(target.string() + "-wal"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    // The main file goes first: when this rename fails nothing has moved yet, and the caller still
    // finds the set complete under its old name.
    std::filesystem::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    // SQLite finds these by appending the suffix to the database name, so they take the new name
    // too. A -wal left behind would sit beside the fresh prefs.db as if it belonged to it. For the
    // journal the loop normally finds nothing.
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + companion;
        if (Exists(from)) std::filesystem::rename(from, target.string() + companion, ec);
    }
    return target;
}

std::string Quoted(const std::filesystem::path& p) {
    return p.string();
}

} // namespace

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

// ---------------------------------------------------------------------------------------------
// The process-wide store

std::unique_ptr<PrefStore> PrefStore::CreateInMemory() {
    // Nothing is opened here, so the store is a plain map: Journal returns at once and Commit
    // forgets the pending changes and reports success.
    return std::unique_ptr<PrefStore>(new PrefStore());
}

namespace {

bool IsLink(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() == std::filesystem::file_type::symlink;
}

// Whether this process may write there; a read-only mount says so to root as well.
bool Writable(const std::filesystem::path& p) {
    // Only a refusal of permission or a read-only mount counts as not writable. Other failures, a
    // missing file for instance, pass here and show up when the file is really opened. errno is
    // read only after access has failed.
    return ::access(p.c_str(), W_OK) == 0 || (errno != EACCES && errno != EROFS && errno != EPERM);
}

// A zero-length prefs.db counts as no database, since StartNewDatabase leaves one there until its
// worker has written to it. The last test matters: on failure file_size returns the largest value
// of its type, which would pass as greater than zero.
bool NonEmptyFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) > 0 && !ec;
}

// Zero is drawn again because zero stands for "no id" here, and it is also what SQLite reports as
// user_version for a database that never had one set.
std::uint64_t NewStoreId() {
    std::random_device random;
    std::uint32_t id = 0;
    while (id == 0)
        id = random() & 0x7fffffffu; // the database keeps it as a positive 32-bit user_version
    return id;
}

} // namespace

// Hands back a usable store whatever happens; when the files cannot be used it lives in memory and
// the reason is in its problem text. The checks run from the least intrusive on: folder, links,
// write access, an absent or empty database, and only then an existing one. Only a file SQLite
// calls damaged is moved aside.
std::unique_ptr<PrefStore> PrefStore::Create(const std::filesystem::path& dir, const Options& options) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->m_options = options;
    // Counts as a commit just made, so the first batch written by Tick waits a full interval.
    store->m_lastCommit = Clock::now();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // is_directory sets ec again, so a plain file in the folder's place arrives here with ec clear
    // and gets the second wording of the message.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        store->m_problems.memoryOnly = true;
        store->ReportProblem(
            fmt::format("Preference folder {} cannot be created ({}); preferences are kept in "
                        "memory only and will not be saved",
                        Quoted(dir), ec ? ec.message() : "it is not a folder"));
        return store;
    }
    // A link in the save folder could make the game write wherever it points: refuse, touch nothing.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.journal"}) {
        if (IsLink(dir / name)) {
            store->Refuse(fmt::format("{} is a symbolic link; the game does not follow links in its save "
                                      "folder. Remove the link and start the game again",
                                      Quoted(dir / name)));
            return store;
        }
    }
    store->m_dbPath = dir / "prefs.db";
    // A missing database is no obstacle, since it can be made in a writable folder; one that
    // exists must be writable itself.
    if (!Writable(dir) || (Exists(store->m_dbPath) && !Writable(store->m_dbPath))) {
        store->OpenReadOnly(dir);
        return store;
    }
    // This also catches a session killed between creating the empty file and the worker's first
    // write; its changes then come back from the journal.
    if (!NonEmptyFile(store->m_dbPath)) {
        store->StartNewDatabase(dir);
        return store;
    }
    int code = SQLITE_OK;
    const std::string why = store->OpenDatabase(false, code);
    if (why.empty()) {
        // Must follow OpenDatabase: the journal is matched against the id just read, and its
        // records are applied on top of the loaded rows.
        store->OpenJournal(dir, false);
        return store;
    }
    // OpenDatabase can fail with the connection already open, so it is let go before the file is
    // renamed or left alone.
    store->CloseDatabase();
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, or 2 *
    // 256 + 5, and 517 & 0xff gives 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        store->Refuse(fmt::format("Preference store {} is locked by another program ({}); waited {} ms. "
                                  "Close the other program and start the game again",
                                  Quoted(store->m_dbPath), why, options.lockWait.count()));
        return store;
    }
    // Compared as the full code, because the primary SQLITE_CANTOPEN also covers ordinary failures
    // to open. This catches a link that appeared after the check by name above.
    if (code == SQLITE_CANTOPEN_SYMLINK) {
        store->Refuse(fmt::format("{} is a symbolic link; the game does not follow links in its save "
                                  "folder. Remove the link and start the game again",
                                  Quoted(store->m_dbPath)));
        return store;
    }
    // Only these two codes say that the contents are bad. An I/O error or lack of memory may pass,
    // and moving the file aside for that would take a good save away from the player.
    if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) {
        // Healthy or not, a file that could not be opened right now is left exactly as it is.
        store->m_problems.memoryOnly = true;
        store->ReportProblem(fmt::format("Preference store {} could not be opened ({}); preferences are "
                                         "kept in memory only and will not be saved",
                                         Quoted(store->m_dbPath), why));
        return store;
    }
    std::string moveWhy;
    const std::optional<std::filesystem::path> aside = MoveAside(store->m_dbPath, moveWhy);
    // With the damaged file still under its name a new database cannot be started, as the worker
    // would open that same file.
    if (!aside) {
        store->m_problems.memoryOnly = true;
        store->ReportProblem(fmt::format("Preference store {} could not be read ({}; moving it aside failed: "
                                         "{}); preferences are kept in memory only and will not be saved",
                                         Quoted(store->m_dbPath), why, moveWhy));
        return store;
    }
    store->m_problems.storeKeptAside = true;
    store->ReportProblem(fmt::format("Preference store {} could not be read ({}); moved it aside to {} and "
                                     "started a fresh store",
                                     Quoted(store->m_dbPath), why, Quoted(*aside)));
    store->StartNewDatabase(dir);
    return store;
}

// Destroys the store that was current, so references from an earlier Open or Current dangle
// afterwards.
PrefStore& PrefStore::Open(const std::filesystem::path& dir) {
    // The old store saves and lets go of its journal before the new one opens (it may be the same folder).
    CurrentSlot().reset();
    CurrentSlot() = Create(dir);
    return *CurrentSlot();
}

PrefStore& PrefStore::Current() {
    auto& slot = CurrentSlot();
    // Lets code read and write preferences before Open has run. What it writes stays in this
    // temporary store: Open drops it and carries nothing over.
    if (!slot) slot = CreateInMemory();
    return *slot;
}

std::unique_ptr<PrefStore> PrefStore::Install(std::unique_ptr<PrefStore> store) {
    // Taken out first, because assigning over the slot would destroy the old store. The caller now
    // owns it, with its pending changes uncommitted until it is saved or destroyed. Installing
    // null empties the slot, and Current then makes an in-memory store.
    std::unique_ptr<PrefStore> previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(store);
    return previous;
}

void PrefStore::Close() {
    auto& slot = CurrentSlot();
    // Saved explicitly so that a database still being made is waited for. The destructor then has
    // nothing left to commit, or tries once more if this save failed.
    if (slot) slot->Save();
    slot.reset();
}

std::filesystem::path PrefStore::DefaultDir() {
    // Only an absolute path counts, as the XDG base directory rules ask; a relative or empty value
    // falls through to HOME, and without that to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "reelstack";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "reelstack";
    }
    return std::filesystem::current_path() / "reelstack-save";
}

// The order matters. The worker's result is collected first, since its connection would otherwise
// never be closed. The commit needs both the database and the journal, which it empties on
// success. If the commit fails, the records stay in the journal file for the next open to replay.
PrefStore::~PrefStore() {
    if (m_creating.valid()) FinishNewDatabase();
    if (m_db != nullptr) Commit(Clock::now());
    m_journal.reset();
    CloseDatabase();
}

void PrefStore::ReportProblem(const std::string& text) {
    Log::Error(text);
    // Several problems can meet in one opening, a damaged store and a damaged journal for example,
    // so they collect one to a line.
    if (!m_openProblem.empty()) m_openProblem += "\n";
    m_openProblem += text;
}

// Kept in m_refusal as well as in the problem text, so a refusal can be told from a store that
// merely lost its file. Create returns right after this, with neither database nor journal open.
void PrefStore::Refuse(const std::string& text) {
    m_refusal = text;
    ReportProblem(text);
}

// ---------------------------------------------------------------------------------------------
// Opening

namespace {

// Runs a statement that gives one text row (or none); returns why it failed, or empty.
std::string SingleText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves no statement behind, so there is nothing to finalize on this path.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    std::string why;
    const int step = sqlite3_step(stmt);
    if (step == SQLITE_ROW) {
        // The pointer belongs to the statement and dies with it, so the text is copied before the
        // finalize below. SQLite turns numbers into text here, which is how ReadStoreId gets its
        // integer. With no row, result keeps what it held before.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    } else if (step != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return why;
}

// Checks an existing file through a read-only connection first, so that a bad file (and its
// -wal) is moved aside exactly as it was found rather than after SQLite has recovered into it.
std::string CheckOnce(const std::filesystem::path& path, int lockWaitMs, int& code) {
    sqlite3* db = nullptr;
    std::string why;
    code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code != SQLITE_OK) {
        // SQLite hands out a connection even for most failed opens, and its message is the fuller
        // one; the pointer is null only when there was no memory for it.
        why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        if (db != nullptr) code = sqlite3_extended_errcode(db);
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, lockWaitMs);
        std::string result;
        why = SingleText(db, "PRAGMA quick_check", result);
        if (!why.empty()) {
            code = sqlite3_extended_errcode(db);
        } else if (result != "ok") {
            why = "quick check: " + result;
            code = SQLITE_CORRUPT;
        }
    }
    sqlite3_close_v2(db);
    return why;
}

// A kill in the middle of a write in rollback mode (the first write of a new database is one) leaves
// SQLite's hot journal beside the file. A read-only connection may not roll it back, so the check
// would fail on a healthy save; rolling it back is SQLite's own recovery, so let a writer do it first.
std::string CheckExisting(const std::filesystem::path& path, int lockWaitMs, int& code) {
    std::string why = CheckOnce(path, lockWaitMs, code);
    // Any other outcome, good or bad, is final; only a hot journal earns a second look.
    if (code != SQLITE_READONLY_ROLLBACK) return why;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, lockWaitMs);
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return CheckOnce(path, lockWaitMs, code);
}

// Sets up a database file as the store keeps it; on a new file this is where the syncs are.
std::string Configure(sqlite3* db, const std::filesystem::path& path) {
    std::string result;
    if (std::string why = SingleText(db, "PRAGMA journal_mode=WAL", result); !why.empty()) return why;
    if (result != "wal")
        Log::WarningF("Preference store {} runs in journal mode {}, not wal", Quoted(path), result);
    // In WAL mode this syncs at checkpoints rather than at each commit, so a commit on the game's
    // thread is usually cheap. A power cut may drop the latest commits but leaves the database
    // consistent.
    if (std::string why = SingleText(db, "PRAGMA synchronous=NORMAL", result); !why.empty()) return why;
    // Runs on existing databases too, where it changes nothing. ANY in a STRICT table keeps each
    // value in the type it was bound with, which LoadRows relies on when it compares type and
    // kind. The primary key is what the upsert's ON CONFLICT(key) refers to.
    if (sqlite3_exec(
            db,
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value ANY) STRICT",
            nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    return {};
}

std::uint64_t ReadStoreId(sqlite3* db) {
    std::string text;
    // A failed read gives the same 0 as a database that has no id.
    if (!SingleText(db, "PRAGMA user_version", text).empty()) return 0;
    return static_cast<std::uint64_t>(std::strtoull(text.c_str(), nullptr, 10));
}

std::string WriteStoreId(sqlite3* db, std::uint64_t id) {
    const std::string sql = "PRAGMA user_version=" + std::to_string(id);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
    return {};
}

// A file: URI for SQLite's read-only modes, with the characters a URI gives meaning escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    // For example /a/50%?.db with the query mode=ro becomes file:/a/50%25%3F.db?mode=ro.
    // Unescaped, the question mark in the name would end the path and start the query.
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

} // namespace

// Returns empty on success, otherwise the reason, with code set for Create to judge by. After a
// failure m_db may still be open and the map partly filled, so the caller must call CloseDatabase.
// The writable path checks the file through a separate connection before this one may change it.
std::string PrefStore::OpenDatabase(bool readOnly, int& code) {
    const int waitMs = static_cast<int>(m_options.lockWait.count());
    if (!readOnly) {
        if (std::string why = CheckExisting(m_dbPath, waitMs, code); !why.empty()) return why;
        code =
            sqlite3_open_v2(m_dbPath.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    } else {
        code = sqlite3_open_v2(FileUri(m_dbPath, "mode=ro").c_str(), &m_db,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    }
    if (code != SQLITE_OK) return m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, waitMs);
    // Reads code and message from the connection, so it has to run before another call on m_db
    // replaces them. This is why the lock test below saves its result before rolling back.
    auto fail = [this, &code] {
        code = sqlite3_extended_errcode(m_db);
        return std::string(sqlite3_errmsg(m_db));
    };
    if (!readOnly) {
        if (std::string why = Configure(m_db, m_dbPath); !why.empty()) return fail();
        // Another program may hold the write lock while letting readers in: then the game waits, and
        // gives up rather than running on a store it cannot save.
        if (sqlite3_exec(m_db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string why = fail();
            // Does nothing useful when BEGIN was what failed, but ends the transaction if it had
            // started.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return why;
        }
        if (std::string why = PrepareStatements(); !why.empty()) return fail();
    }
    // OpenJournal and OpenReadOnly compare this with the id in the journal before they take any of
    // its records.
    m_storeId = ReadStoreId(m_db);
    std::string why = LoadRows();
    if (!why.empty()) return fail();
    sqlite3_busy_timeout(m_db, 0); // while playing, a busy commit is retried at the next tick instead
    return {};
}

// Needs the kv table, so Configure must have run. The statements live as long as the connection
// and CloseDatabase drops them. BEGIN IMMEDIATE takes the write lock at once, so a busy database
// shows at the first step of a commit and not halfway through it.
std::string PrefStore::PrepareStatements() {
    auto prepare = [this](const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int prc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return prc == SQLITE_OK;
    };
    if (!prepare("BEGIN IMMEDIATE", m_begin) || !prepare("COMMIT", m_commit) ||
        !prepare("ROLLBACK", m_rollback) ||
        !prepare("INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 m_upsert) ||
        !prepare("DELETE FROM kv WHERE key = ?1", m_delete) || !prepare("DELETE FROM kv", m_clear)) {
        return sqlite3_errmsg(m_db);
    }
    return {};
}

void PrefStore::StartNewDatabase(const std::filesystem::path& dir) {
    // The journal first: it may name a new store whose database a kill kept from being made.
    OpenJournal(dir, true);
    // Still zero unless OpenJournal took over the id of a journal whose database was never
    // finished.
    if (m_storeId == 0) m_storeId = NewStoreId();
    // Written before the database exists: if the process is killed from here on, the next open
    // finds an id in the Creating state and accepts the changes recorded meanwhile.
    if (m_journal) m_journal->SetStore(m_storeId, PrefJournal::StoreState::Creating);
    // An empty file is an empty database: the save is never without one, even before the worker runs.
    if (const int fd = ::open(m_dbPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644); fd >= 0)
        ::close(fd);
    // Worked out before the worker starts, from what OpenJournal left: its file went aside and
    // some of its records are now only in memory.
    const bool salvaged = m_problems.journalKeptAside && HasPendingChanges();
    // The worker gets copies and touches no member, so the game can read and set preferences while
    // the slow first syncs run. Its only way back is the future, which FinishNewDatabase collects.
    m_creating = std::async(
        std::launch::async, [path = m_dbPath, id = m_storeId, before = m_options.beforeMakingDatabase] {
            if (before) before();
            Made made;
            const int rc =
                sqlite3_open_v2(path.c_str(), &made.db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
            if (rc != SQLITE_OK) {
                made.why = made.db != nullptr ? sqlite3_errmsg(made.db) : sqlite3_errstr(rc);
            } else {
                sqlite3_extended_result_codes(made.db, 1);
                made.why = Configure(made.db, path);
                // The id comes last, so a database without one was not finished. OpenJournal uses
                // this to recognise a kill in the middle of the making.
                if (made.why.empty()) made.why = WriteStoreId(made.db, id);
            }
            if (!made.why.empty()) {
                // A result carries either an open connection or a reason, never both, so
                // FinishNewDatabase has nothing else to clean up.
                sqlite3_close_v2(made.db);
                made.db = nullptr;
            }
            return made;
        });
    // Changes saved from a journal that went aside are in no file now: make them durable at once.
    if (salvaged) Commit(Clock::now());
}

bool PrefStore::FinishNewDatabase() {
    // get() below empties the future, so a second call ends here and just says whether there is a
    // database.
    if (!m_creating.valid()) return m_db != nullptr;
    // Blocks until the worker is done. Tick and SaveWhenReady poll first to avoid the wait; Save,
    // Commit and the destructor accept it.
    Made made = m_creating.get();
    m_db = made.db;
    std::string why = made.why;
    if (why.empty()) why = PrepareStatements();
    if (!why.empty()) {
        // Keeps the map, so what was set while the database was being made can still be read for
        // the rest of the session.
        CloseDatabase(false);
        m_journal.reset();
        m_problems.memoryOnly = true;
        ReportProblem(fmt::format("Preference store {} cannot be created ({}); preferences are "
                                  "kept in memory only and will not be saved",
                                  Quoted(m_dbPath), why));
        return false;
    }
    // Only now does the id stand in the database as well. From here on a later open matches the
    // journal by that id instead of adopting it.
    if (m_journal) m_journal->SetStore(m_storeId, PrefJournal::StoreState::Exists);
    return true;
}

void PrefStore::OpenReadOnly(const std::filesystem::path& dir) {
    // Makes Commit drop pending changes instead of writing them, so setters go on working in
    // memory.
    m_readOnly = true;
    m_problems.readOnly = true;
    if (NonEmptyFile(m_dbPath)) {
        int code = SQLITE_OK;
        std::string why = OpenDatabase(true, code);
        // Without a -shm beside it, a read-only folder only lets SQLite read the file as immutable,
        // which is exact as long as no -wal holds changes it would then miss.
        const std::filesystem::path wal = m_dbPath.string() + "-wal";
        if (!why.empty() && !NonEmptyFile(wal)) {
            // The failed attempt may have opened a connection and loaded some rows; both go before
            // the second attempt.
            CloseDatabase(true);
            const int rc =
                sqlite3_open_v2(FileUri(m_dbPath, "immutable=1").c_str(), &m_db,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
            why = rc == SQLITE_OK ? LoadRows() : std::string(sqlite3_errstr(rc));
            if (why.empty()) m_storeId = ReadStoreId(m_db);
        }
        // The connection is not needed once the rows are in memory. The map is emptied only on
        // failure, so that half a save is not taken for a whole one.
        CloseDatabase(!why.empty());
        if (!why.empty()) {
            ReportProblem(
                fmt::format("Preference store {} cannot be read ({}); its folder is read-only, so it "
                            "was left as it is",
                            Quoted(m_dbPath), why));
        }
    }
    ReportProblem(fmt::format("Preference folder {} is read-only: the saved game is read as it is and "
                              "progress will not be saved",
                              Quoted(dir)));
    // The journal's changes are part of the saved game: replay them into memory, write nothing back.
    PrefJournal journal;
    // A damaged journal that stayed open still gives its good records. The ids must match, and
    // when both are zero there must be a database with contents, as otherwise two missing ids
    // would pass for a match.
    if (journal.Open(dir / "prefs.journal", true).status != PrefJournal::OpenStatus::Unavailable &&
        journal.IsOpen() && journal.StoreId() == m_storeId && (m_storeId != 0 || NonEmptyFile(m_dbPath))) {
        bool damagedTail = false;
        journal.Replay([this](const PrefJournal::Record& r) { Apply(r); }, damagedTail);
    }
    // Apply marked these as changes to save, and here there is nowhere to save them. The flags are
    // cleared through the list, so this comes before the list itself is emptied.
    for (Node* node : m_dirty)
        node->second.dirty = false;
    m_dirty.clear();
    m_deleted.clear();
    m_deleteAll = false;
}

std::string PrefStore::LoadRows() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM kv", -1, &raw, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(m_db);
    }
    // Takes ownership, so the statement is finalized on each way out of the function.
    Statement stmt(raw);
    m_map.clear();
    m_map.reserve(1024);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string_view key(keyText != nullptr ? keyText : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const sqlite3_int64 kind = sqlite3_column_int64(raw, 1);
        // Asked before a value is read from this column, because a read that converts the value
        // leaves the reported type undefined.
        const int type = sqlite3_column_type(raw, 2);
        Entry entry;
        bool fits = false;
        if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(raw, 2);
            // A stored 3000000000 would come out of the cast below as -1294967296, so a number
            // outside 32 bits is treated as absent instead.
            fits = v >= std::numeric_limits<std::int32_t>::min() &&
                   v <= std::numeric_limits<std::int32_t>::max();
            entry.kind = PrefKind::Int;
            entry.intValue = static_cast<std::int32_t>(v);
        } else if (kind == static_cast<int>(PrefKind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            fits = true;
            entry.kind = PrefKind::Float;
            // Commit widens the float to a double, which is exact, so narrowing it here gives the
            // same number back. A whole number stored as an INTEGER is accepted as well: 3 reads
            // as 3.0.
            entry.floatValue = static_cast<float>(sqlite3_column_double(raw, 2));
        } else if (kind == static_cast<int>(PrefKind::Text) && type == SQLITE_TEXT) {
            fits = true;
            entry.kind = PrefKind::Text;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            entry.text.assign(text != nullptr ? text : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)));
        }
        if (!fits) {
            Log::WarningF(
                "Preference \"{}\" in {} holds a value that does not match its kind {}; reading it as absent",
                key, Quoted(m_dbPath), kind);
            // The row stays in the table as it is. A later set of the same key replaces it through
            // the upsert.
            continue;
        }
        m_map.insert_or_assign(std::string(key), std::move(entry));
    }
    // The loop also ends on an error, with the rows read so far in the map; the callers discard
    // them through CloseDatabase.
    if (rc != SQLITE_DONE) return sqlite3_errmsg(m_db);
    return {};
}

// Statements go before the connection: sqlite3_close_v2 keeps the file open behind the scenes
// while any of them is left. A null m_db afterwards tells Commit there is nothing to write to.
void PrefStore::CloseDatabase(bool clearMap) {
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_upsert.reset();
    m_delete.reset();
    m_clear.reset();
    if (m_db != nullptr) sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (clearMap) m_map.clear();
}

// Replays the records into the map if they belong to this store, moves the file aside if it is
// damaged or holds another store's records, and leaves m_journal ready for appending or null. For
// a new store it stops before committing.
void PrefStore::OpenJournal(const std::filesystem::path& dir, bool newStore) {
    const std::filesystem::path path = dir / "prefs.journal";
    auto journal = std::make_unique<PrefJournal>();
    PrefJournal::OpenResult result = journal->Open(path);
    std::string keepAside; // why the file goes aside once its good records are in
    if (result.status == PrefJournal::OpenStatus::Damaged) keepAside = result.problem;
    if (journal->IsOpen()) {
        // Only the store a journal was written for takes its records. A new save takes those of a
        // journal that names a store still being made (a kill came before its database existed).
        if (newStore && journal->State() == PrefJournal::StoreState::Creating && journal->StoreId() != 0)
            m_storeId = journal->StoreId();
        // So does a database the kill came in the middle of making: it has no id yet and no rows.
        if (!newStore && m_storeId == 0 && m_map.empty() &&
            journal->State() == PrefJournal::StoreState::Creating && journal->StoreId() != 0 &&
            WriteStoreId(m_db, journal->StoreId()).empty()) {
            // Taken only once the database has accepted the id, so the two cannot disagree about
            // whose records these are.
            m_storeId = journal->StoreId();
        }
        // For an existing database two zero ids match: both are from before stores had ids. For a
        // new store zero proves nothing, so such a journal is not applied.
        const bool ours = journal->StoreId() == m_storeId && (!newStore || m_storeId != 0);
        bool damagedTail = false;
        std::size_t replayed = 0;
        if (ours) {
            // Applied over the rows already loaded, so the journal's newer values win. They become
            // pending changes again and are not appended a second time.
            replayed = journal->Replay([this](const PrefJournal::Record& r) { Apply(r); }, damagedTail);
            if (replayed > 0) {
                Log::InfoF("Preference journal {}: recovered {} changes from the last session", Quoted(path),
                           replayed);
            }
            if (damagedTail) {
                keepAside = fmt::format("replay stopped at a damaged record after {} changes", replayed);
            }
        } else if (journal->Replay([](const PrefJournal::Record&) {}, damagedTail) > 0 || damagedTail) {
            keepAside = "it was written for another store, so none of its changes were applied";
        }
    }
    if (!keepAside.empty()) {
        // Lets go of the file before it is renamed, so that the Open below can create a new one
        // under the old name. Changes already replayed are held by the map alone until they are
        // committed.
        journal->Close();
        std::string moveWhy;
        if (std::optional<std::filesystem::path> aside = MoveAside(path, moveWhy)) {
            m_problems.journalKeptAside = true;
            ReportProblem(
                fmt::format("Preference journal {} could not be read ({}); moved it aside to {} and "
                            "started a fresh one",
                            Quoted(path), keepAside, Quoted(*aside)));
            result = journal->Open(path);
        } else {
            result = {PrefJournal::OpenStatus::Unavailable,
                      keepAside + "; moving it aside failed: " + moveWhy};
        }
    }
    if (result.status != PrefJournal::OpenStatus::Ok) {
        Log::WarningF(
            "Preference journal {} is unavailable ({}); a crash may lose the last second of changes",
            Quoted(path), result.problem);
        // The store runs without a journal from here: Journal returns at once and only commits
        // make changes durable.
        journal.reset();
    }
    m_journal = std::move(journal);
    if (newStore) return; // StartNewDatabase names the store and commits once the database exists
    if (m_journal) {
        // True for a journal that does not yet carry this store's name: a fresh file, one from
        // before ids, or one whose database has only now been finished.
        if (m_journal->StoreId() != m_storeId || m_journal->State() != PrefJournal::StoreState::Exists ||
            m_storeId == 0) {
            // What the journal holds is committed before it is renamed to this store.
            if (HasPendingChanges()) Commit(Clock::now());
            // A store made before stores had ids gets one now, in the database and the journal alike.
            if (m_storeId == 0) {
                const std::uint64_t id = NewStoreId();
                // On failure the id stays zero and the next open tries again.
                if (WriteStoreId(m_db, id).empty()) m_storeId = id;
            }
            m_journal->SetStore(m_storeId, PrefJournal::StoreState::Exists);
        }
    }
    // Commit what came back (or at least start a clean generation).
    if (HasPendingChanges()) {
        // If this fails, the changes stay pending and in the journal, and Tick tries again after
        // the interval.
        Commit(Clock::now());
    } else if (m_journal) {
        m_journal->Reset();
    }
}

// Does to the map what the setters and deletes do, including the pending lists, but without
// calling Journal, since the record came from there.
void PrefStore::Apply(const PrefJournal::Record& r) {
    switch (r.op) {
    case PrefJournal::Op::Set: {
        if (r.kind == PrefKind::Float) {
            float f = 0.0f;
            // Copied byte by byte because the value points into the journal's bytes and need not
            // be aligned for a float. The NaN test comes before Slot, so a rejected record leaves
            // no empty entry behind.
            std::memcpy(&f, r.value.data(), sizeof f);
            if (std::isnan(f)) break; // never kept, as SetFloat keeps none
        }
        bool created = false;
        Node& node = Slot(r.key, created);
        Entry& e = node.second;
        e.kind = r.kind;
        if (r.kind == PrefKind::Int) std::memcpy(&e.intValue, r.value.data(), sizeof e.intValue);
        if (r.kind == PrefKind::Float) std::memcpy(&e.floatValue, r.value.data(), sizeof e.floatValue);
        if (r.kind == PrefKind::Text) e.text.assign(r.value);
        MarkDirty(node);
        break;
    }
    case PrefJournal::Op::Delete:
        if (auto it = m_map.find(r.key); it != m_map.end()) {
            // m_dirty holds pointers into the map, so the node leaves that list before it is
            // erased; otherwise the next commit would follow a dangling pointer.
            if (it->second.dirty) std::erase(m_dirty, &*it);
            m_map.erase(it);
        }
        // Noted even if the map has no such key, because the table can hold a row that LoadRows
        // skipped.
        m_deleted.emplace(r.key);
        break;
    case PrefJournal::Op::DeleteAll:
        m_map.clear();
        m_dirty.clear();
        m_deleted.clear();
        m_deleteAll = true;
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading and writing

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t def) const {
    // An entry of another kind counts as missing: nothing is converted, and the caller gets its
    // default. The other typed getters do the same.
    const auto it = m_map.find(key);
    return it != m_map.end() && it->second.kind == PrefKind::Int ? it->second.intValue : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const auto it = m_map.find(key);
    return it != m_map.end() && it->second.kind == PrefKind::Float ? it->second.floatValue : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const auto it = m_map.find(key);
    return it != m_map.end() && it->second.kind == PrefKind::Text ? it->second.text : std::string(def);
}

const std::string* PrefStore::TextOf(std::string_view key) const {
    const auto it = m_map.find(key);
    // Points into the map without a copy, so it is good only until that preference is set or
    // deleted or the map is cleared.
    return it != m_map.end() && it->second.kind == PrefKind::Text ? &it->second.text : nullptr;
}

bool PrefStore::HasKey(std::string_view key) const {
    return m_map.find(key) != m_map.end();
}

// Leaves kind untouched when the key is absent.
bool PrefStore::KindOf(std::string_view key, PrefKind& kind) const {
    const auto it = m_map.find(key);
    if (it == m_map.end()) return false;
    kind = it->second.kind;
    return true;
}

// A new entry starts with default values and the caller must fill it. created lets a setter tell
// "just made, holds 0" from "was already 0".
PrefStore::Node& PrefStore::Slot(std::string_view key, bool& created) {
    auto it = m_map.find(key);
    created = it == m_map.end();
    if (created) it = m_map.emplace(std::string(key), Entry{}).first;
    return *it;
}

void PrefStore::MarkDirty(Node& node) {
    // A key is listed once per batch however often it changes: a hundred sets between two commits
    // become one upsert with the last value.
    if (node.second.dirty) return;
    node.second.dirty = true;
    m_dirty.push_back(&node);
}

// Call it after the map and the pending lists hold the change, because the fallback commit writes
// from those. That is also why a successful commit needs no append afterwards.
void PrefStore::Journal(PrefJournal::Op op, PrefKind kind, std::string_view key, const void* value,
                        std::size_t size) {
    if (!m_journal) return;
    if (m_journal->Append(op, kind, key, value, size)) return;
    // Full: a commit makes this change (already in the map) durable and empties the journal.
    if (Commit(Clock::now())) return;
    // Reached when the commit failed, for instance while another program holds the lock. The older
    // records are still needed then, so the file grows instead of being emptied.
    if (m_journal->Grow(key.size() + size) && m_journal->Append(op, kind, key, value, size)) return;
    if (!m_journalFullWarned) {
        m_journalFullWarned = true;
        Log::WarningF(
            "Preference journal is full and cannot grow; a crash may lose changes until the next save");
    }
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
    bool created = false;
    Node& node = Slot(key, created);
    Entry& e = node.second;
    // Setting the same value costs neither a commit nor a record. Without the created test,
    // setting a new key to 0 would look unchanged and never be saved.
    if (!created && e.kind == PrefKind::Int && e.intValue == value) return;
    e.kind = PrefKind::Int;
    e.intValue = value;
    MarkDirty(node);
    Journal(PrefJournal::Op::Set, PrefKind::Int, node.first, &value, sizeof value);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps a NaN as NULL, which would read back as no value at all: a NaN is not kept.
    if (std::isnan(value)) {
        Log::WarningF("Preference \"{}\": not keeping NaN; the last value stays", key);
        return;
    }
    bool created = false;
    Node& node = Slot(key, created);
    Entry& e = node.second;
    // Compared bit for bit: NaN stays NaN and -0 is a change.
    if (!created && e.kind == PrefKind::Float &&
        std::bit_cast<std::uint32_t>(e.floatValue) == std::bit_cast<std::uint32_t>(value)) {
        return;
    }
    e.kind = PrefKind::Float;
    e.floatValue = value;
    MarkDirty(node);
    Journal(PrefJournal::Op::Set, PrefKind::Float, node.first, &value, sizeof value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    bool created = false;
    Node& node = Slot(key, created);
    Entry& e = node.second;
    if (!created && e.kind == PrefKind::Text && e.text == value) return;
    e.kind = PrefKind::Text;
    e.text.assign(value);
    MarkDirty(node);
    // Reads from the entry rather than from value, which may have been a view of the text just
    // replaced.
    Journal(PrefJournal::Op::Set, PrefKind::Text, node.first, e.text.data(), e.text.size());
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto it = m_map.find(key);
    // An absent key leaves no record and no pending delete.
    if (it == m_map.end()) return;
    if (it->second.dirty) std::erase(m_dirty, &*it);
    // Copied before the erase, which destroys the key. If the key is set again before the commit
    // it stays in this list, and that is harmless because Commit deletes first and upserts
    // afterwards.
    m_deleted.emplace(it->first);
    m_map.erase(it);
    Journal(PrefJournal::Op::Delete, PrefKind::Int, key, nullptr, 0);
}

void PrefStore::DeleteAll() {
    m_map.clear();
    m_dirty.clear();
    m_deleted.clear();
    // Replaces the single deletes dropped above. Keys set after this are written once the table
    // has been emptied, so they survive.
    m_deleteAll = true;
    Journal(PrefJournal::Op::DeleteAll, PrefKind::Int, {}, nullptr, 0);
}

// ---------------------------------------------------------------------------------------------
// Committing

bool PrefStore::Save() {
    // Inside the crash handler: the journal already holds every change, and SQLite is off limits.
    if (CrashHandler::Crashing()) return true;
    // Waits for a database still being made; SaveWhenReady is the variant that does not.
    if (m_creating.valid()) FinishNewDatabase();
    return Commit(Clock::now());
}

void PrefStore::Tick() {
    Tick(Clock::now());
}

bool PrefStore::SaveWhenReady() {
    if (CrashHandler::Crashing()) return true;
    if (m_creating.valid() && m_creating.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // Leaves the commit to the Tick that finds the database finished. Returning true here
        // means accepted, not yet written to the database.
        m_commitWhenMade = true;
        return true;
    }
    return Save();
}

void PrefStore::Tick(Clock::time_point now) {
    // A wait of zero only asks, so a frame is not held up by the worker.
    if (m_creating.valid() && m_creating.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        FinishNewDatabase();
    // Runs a save that was asked for earlier, without waiting for the interval.
    if (m_commitWhenMade && !m_creating.valid()) {
        m_commitWhenMade = false;
        Commit(now);
        return;
    }
    if (!HasPendingChanges() || now - m_lastCommit < kCommitInterval) return;
    Commit(now);
}

// Writes the pending changes in one transaction, so a failure leaves the database as it was.
// Returns true when nothing is left to save, which includes having no database to save into.
bool PrefStore::Commit(Clock::time_point now) {
    // Set before the attempt, so a failing commit is retried by Tick once per interval and not at
    // each call.
    m_lastCommit = now;
    m_commitWhenMade = false;
    if (!HasPendingChanges()) return true;
    if (m_creating.valid()) FinishNewDatabase();
    // The values stay in the map; only the record of what to save is dropped, as it would
    // otherwise grow for the whole session.
    if (m_db == nullptr || m_readOnly) {
        for (Node* node : m_dirty)
            node->second.dirty = false;
        m_dirty.clear();
        m_deleted.clear();
        m_deleteAll = false;
        return true;
    }
    // The reset makes the statement ready for its next use whatever the step returned.
    auto run = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    bool ok = run(m_begin.get());
    // The order is clear, deletes, upserts. After DeleteAll, a set of "a", its delete and another
    // set, the table is emptied, "a" is deleted and then inserted with its last value. Upserts
    // before deletes would lose it.
    if (ok && m_deleteAll) ok = run(m_clear.get());
    for (auto it = m_deleted.begin(); ok && it != m_deleted.end(); ++it) {
        // SQLITE_STATIC skips a copy: the text belongs to m_deleted, which does not change while
        // the statement runs.
        sqlite3_bind_text(m_delete.get(), 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
        ok = run(m_delete.get());
    }
    sqlite3_stmt* up = m_upsert.get();
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const Node& node = **it;
        const Entry& e = node.second;
        sqlite3_bind_text(up, 1, node.first.data(), static_cast<int>(node.first.size()), SQLITE_STATIC);
        sqlite3_bind_int(up, 2, static_cast<int>(e.kind));
        switch (e.kind) {
        case PrefKind::Int:
            sqlite3_bind_int(up, 3, e.intValue);
            break;
        case PrefKind::Float:
            sqlite3_bind_double(up, 3, static_cast<double>(e.floatValue));
            break;
        case PrefKind::Text:
            sqlite3_bind_text(up, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_STATIC);
            break;
        }
        ok = run(up);
    }
    if (ok) ok = run(m_commit.get());
    if (!ok) {
        // Copied before the rollback, which would replace the connection's message with its own.
        const std::string why = sqlite3_errmsg(m_db);
        // Some errors make SQLite end the transaction by itself; autocommit is then on again and a
        // ROLLBACK would only fail.
        if (sqlite3_get_autocommit(m_db) == 0) run(m_rollback.get());
        if (!m_commitFailing) {
            m_commitFailing = true;
            Log::ErrorF("Preference store {}: saving failed ({}); the changes are kept and saving is retried",
                        Quoted(m_dbPath), why);
        }
        // The pending lists and the journal are untouched, so the next attempt writes the same
        // changes and a crash before it still finds them in the journal.
        return false;
    }
    // The bindings still point at keys and texts that may soon be changed or freed.
    sqlite3_clear_bindings(m_delete.get());
    sqlite3_clear_bindings(up);
    if (m_commitFailing) {
        m_commitFailing = false;
        Log::InfoF("Preference store {}: saving works again", Quoted(m_dbPath));
    }
    for (Node* node : m_dirty)
        node->second.dirty = false;
    m_dirty.clear();
    m_deleted.clear();
    m_deleteAll = false;
    // Only after the commit has succeeded, or a crash in between would lose the changes. A kill
    // just before this line is harmless: the next open replays the records over rows that already
    // hold them and ends with the same values.
    if (m_journal) m_journal->Reset();
    return true;
}
