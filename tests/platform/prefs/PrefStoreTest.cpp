// The preference store: kinds, persistence, batching, journal recovery and the move-aside of bad files.
#include "platform/prefs/PrefStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/TempPrefs.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Rows in prefs.db as another connection sees them (committed data only).
int CommittedRows(const fs::path& db) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 when the file cannot be opened or has no kv table yet, which tells that state from
    // an empty table with 0 rows.
    int rows = -1;
    if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM kv", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        rows = sqlite3_column_int(stmt, 0);
    }
    // SQLite accepts a null statement here, so a failed prepare needs no path of its own.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return rows;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content; the stream is closed on return, so the bytes are in the file for
// whoever opens it next.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The files as a process killed at this moment would leave them: shared mappings and the
// WAL are in the page cache, so plain copies see exactly what the next run would open.
fs::path SnapshotAsIfKilled(const fs::path& dir) {
    // The copy gets a folder of its own, which the caller has to remove.
    const fs::path copy = MakeTempPrefsDir();
    // The database may still be in the making beside the game: a file SQLite removes between the
    // listing and the copy was not there at the moment of the kill.
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::error_code ec;
        // Copies plain files: a subfolder would be reported as an error and thrown below.
        fs::copy_file(entry.path(), copy / entry.path().filename(), ec);
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw fs::filesystem_error("copy", entry.path(), ec);
    }
    return copy;
}

// A directory listing has no fixed order, so the result is sorted. A moved database then comes
// before its "-wal" companion, whose name is the same with a longer end.
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".broken-") != std::string::npos)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(PrefStore, EachKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    s.SetInt("i", -7);
    s.SetFloat("f", 2.5f);
    s.SetString("t", "héllo");
    s.SetString("empty", "");

    EXPECT_EQ(s.GetInt("i"), -7);
    EXPECT_EQ(s.GetFloat("f"), 2.5f);
    EXPECT_EQ(s.GetString("t"), "héllo");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "def"), "");

    // Each key is read as the kinds it does not hold; "missing" holds none and so goes through all
    // three getters.
    for (const char* key : {"i", "f", "t", "missing"}) {
        SCOPED_TRACE(key);
        if (std::string(key) != "i") {
            EXPECT_EQ(s.GetInt(key, 42), 42);
        }
        if (std::string(key) != "f") {
            EXPECT_EQ(s.GetFloat(key, 4.5f), 4.5f);
        }
        if (std::string(key) != "t") {
            EXPECT_EQ(s.GetString(key, "def"), "def");
        }
    }

    // Setting another kind replaces the kind.
    s.SetString("i", "now text");
    // The old number must not shine through once the key holds text.
    EXPECT_EQ(s.GetInt("i", 1), 1);
    EXPECT_EQ(s.GetString("i"), "now text");
}

TEST(PrefStore, ReopenKeepsValuesDeletesAndKinds) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    s.SetInt("Gold", 12);
    s.SetInt("int.max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // literal of its own.
    s.SetInt("int.min", -2147483647 - 1);
    s.SetFloat("f", -0.1f);
    // A key with quotes and SQL in it has to be stored as plain data; pasted into a statement it
    // would break or drop the table.
    s.SetString("quote'key\"; DROP TABLE kv;--", "text with 'quotes'");
    s.SetInt("gone", 1);
    s.SetInt("back", 1);
    s.DeleteKey("gone");
    // Deleted and then set as another kind: the last change counts, and the key returns as text.
    s.DeleteKey("back");
    s.SetString("back", "again");

    // Reopening replaces the store, so the earlier reference must not be used from here on.
    PrefStore& r = prefs.Reopen();
    EXPECT_TRUE(r.LastOpenProblem().empty());
    EXPECT_EQ(r.GetInt("Gold"), 12);
    EXPECT_EQ(r.GetInt("int.max"), 2147483647);
    EXPECT_EQ(r.GetInt("int.min"), -2147483647 - 1);
    EXPECT_EQ(r.GetFloat("f"), -0.1f);
    EXPECT_EQ(r.GetString("quote'key\"; DROP TABLE kv;--"), "text with 'quotes'");
    EXPECT_FALSE(r.HasKey("gone"));
    EXPECT_EQ(r.GetString("back"), "again");
    // Gold, the two int limits, f, the quoted key and back.
    EXPECT_EQ(r.KeyCount(), 6u);

    // The erase and the set after it must keep their order, or "after" would be lost too.
    r.DeleteAll();
    r.SetInt("after", 3);
    PrefStore& again = prefs.Reopen();
    EXPECT_EQ(again.KeyCount(), 1u);
    EXPECT_EQ(again.GetInt("after"), 3);
}

// Time is handed to Tick as an argument, so the one-second rule is tested at its edges without
// sleeping.
TEST(PrefStore, CommitsAtMostOnceASecondUnlessSaved) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    const fs::path db = s.DatabasePath();
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    const auto start = PrefStore::Clock::now(); // the last commit was at or just before this
    EXPECT_EQ(CommittedRows(db), 1);
    s.SetInt("b", 2);
    // 900 ms after the commit is too early, while exactly 1000 ms is due.
    s.Tick(start + 900ms);
    EXPECT_EQ(CommittedRows(db), 1);
    s.Tick(start + 1000ms);
    EXPECT_EQ(CommittedRows(db), 2);

    s.SetInt("c", 3);
    s.SetInt("d", 4);
    // The last commit was by the tick at 1000 ms, so this is 999 ms later and one short of due.
    // The explicit save then writes both waiting keys, which makes four rows.
    s.Tick(start + 1999ms);
    EXPECT_EQ(CommittedRows(db), 2);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(CommittedRows(db), 4);
    EXPECT_FALSE(s.HasPendingChanges());

    // Setting the value a key already holds is no change at all.
    s.SetInt("a", 1);
    EXPECT_FALSE(s.HasPendingChanges());
}

// The game's first save comes while a new save's database is still being made: it does not wait for it
// (the journal keeps the change meanwhile), and the first frame after the database is made commits it,
// without the second's wait.
TEST(PrefStore, ASaveWhenReadyDoesNotWaitForANewDatabaseAndCommitsOnceItIsMade) {
    const fs::path dir = MakeTempPrefsDir();
    std::promise<void> release;
    // A shared future can be copied into the hook, which runs on the store's worker.
    std::shared_future<void> released = release.get_future().share();
    // The worker is held before the database until the test lets it go (or gives up on a save that
    // waited for it).
    std::atomic<bool> gaveUp{false};
    PrefStore::Options options;
    // The flag is captured by reference and is declared outside the store's scope, so it outlives
    // the worker.
    options.beforeMakingDatabase = [released, &gaveUp] {
        // The wait is bounded because the release comes later from the test's own thread: a save
        // that waited for the worker would otherwise hang for good.
        if (released.wait_for(5s) == std::future_status::timeout) gaveUp = true;
    };
    {
        std::unique_ptr<PrefStore> store = PrefStore::Create(dir, options);
        store->SetInt("first", 1);
        EXPECT_TRUE(store->SaveWhenReady());
        EXPECT_FALSE(gaveUp) << "the save waited for the database";
        // Less than 1 covers both possible states: no readable table yet (-1) or an empty one (0).
        EXPECT_LT(CommittedRows(store->DatabasePath()), 1);
        // The save reported success although the change is still waiting for its commit.
        EXPECT_TRUE(store->HasPendingChanges());
        release.set_value();
        store->WaitForDatabase();
        // Well under a second has passed since the set, so an ordinary tick would not be due yet.
        store->Tick(PrefStore::Clock::now());
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_EQ(CommittedRows(store->DatabasePath()), 1);
        // With the database there, it is a save.
        store->SetInt("second", 2);
        EXPECT_TRUE(store->SaveWhenReady());
        EXPECT_EQ(CommittedRows(store->DatabasePath()), 2);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(PrefStore, ChangesNotYetCommittedComeBackFromTheJournal) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    s.SetInt("saved", 1);
    s.SetInt("gone", 1);
    ASSERT_TRUE(s.Save());
    s.SetInt("saved", 2);
    s.SetFloat("f", 0.25f);
    s.SetString("t", std::string(3000, 'x'));
    s.DeleteKey("gone");
    // Another connection still sees the two rows of the save, so what comes next can only be
    // restored from the journal.
    ASSERT_EQ(CommittedRows(s.DatabasePath()), 2);

    // The first store stays open while its files are copied, so no orderly close can write the
    // changes out.
    const fs::path copy = SnapshotAsIfKilled(prefs.Dir());
    {
        LogCapture logs;
        auto r = PrefStore::Create(copy);
        // The four are the changes after the save: three sets and one delete.
        EXPECT_TRUE(logs.Has(LogLevel::Info, "Preference journal " + (copy / "prefs.journal").string() +
                                                 ": recovered 4 changes from the last session"));
        EXPECT_EQ(r->GetInt("saved"), 2);
        EXPECT_EQ(r->GetFloat("f"), 0.25f);
        EXPECT_EQ(r->GetString("t"), std::string(3000, 'x'));
        // Deletes are replayed as well as sets; the saved row would otherwise come back.
        EXPECT_FALSE(r->HasKey("gone"));
        // Recovered changes are committed at once, and replaying twice changes nothing.
        EXPECT_EQ(CommittedRows(r->DatabasePath()), 3);
    }
    auto twice = PrefStore::Create(copy);
    EXPECT_EQ(twice->GetInt("saved"), 2);
    EXPECT_EQ(twice->KeyCount(), 3u);
    // The store is closed before its folder is removed.
    twice.reset();
    fs::remove_all(copy);

    // An erase of everything is replayed in its place among the other changes.
    s.DeleteAll();
    s.SetInt("only", 1);
    const fs::path wiped = SnapshotAsIfKilled(prefs.Dir());
    auto w = PrefStore::Create(wiped);
    // Keys set before the erase must not return, and the one set after it must not be erased.
    EXPECT_EQ(w->KeyCount(), 1u);
    EXPECT_EQ(w->GetInt("only"), 1);
    w.reset();
    fs::remove_all(wiped);
}

TEST(PrefStore, ReplayStopsAtADamagedRecordKeepsTheOnesBeforeAndTheFileAside) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    s.SetInt("first", 1);
    s.SetString("second", "two");
    s.SetInt("third", 3);
    const fs::path copy = SnapshotAsIfKilled(prefs.Dir());
    // Flip one byte of the second record's text, as a page torn by a power cut would.
    std::string bytes = ReadAll(copy / "prefs.journal");
    // The second record starts after the file header and the first record, whose content is its
    // five-letter key and the four bytes of an int.
    const std::size_t second =
        PrefJournal::kHeaderSize + PrefJournal::RecordSize(std::string("first").size() + 4);
    // The XOR flips a single bit, so the byte is certain to differ from what was written while the
    // file keeps its length.
    bytes[second + 24 + 7] ^= 0x20;
    WriteAll(copy / "prefs.journal", bytes);

    // Capturing starts before the store is made, because the message is logged while it opens.
    LogCapture logs;
    auto r = PrefStore::Create(copy);
    const std::vector<fs::path> broken = BrokenFiles(copy);
    ASSERT_EQ(broken.size(), 1u);
    // The file set aside is the damaged one byte for byte, so nothing in it is lost to a later
    // look.
    EXPECT_EQ(ReadAll(broken[0]), bytes);
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "Preference journal " + (copy / "prefs.journal").string() +
                                      " could not be read (replay stopped at a damaged record after 1 "
                                      "changes); moved it aside to " +
                                      broken[0].string() + " and started a fresh one"));
    // The two problems are told apart: the database itself was fine and stays in place.
    EXPECT_TRUE(r->OpenProblems().journalKeptAside);
    EXPECT_FALSE(r->OpenProblems().storeKeptAside);
    EXPECT_EQ(r->GetInt("first"), 1);
    EXPECT_FALSE(r->HasKey("second"));
    // The third record was not touched, but it lies behind the damaged one and replay does not
    // skip ahead.
    EXPECT_FALSE(r->HasKey("third"));
    r.reset();
    // A second opening shows that the recovered change no longer depends on the journal that was
    // moved away. This store is a temporary and is closed at the end of the statement.
    EXPECT_EQ(PrefStore::Create(copy)->GetInt("first"), 1);
    fs::remove_all(copy);
}

TEST(PrefStore, AFullJournalCommitsAndLosesNothing) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    // Far more than the journal's first megabyte, in many small sets and one large one.
    const std::string big(3 * PrefJournal::kInitialFileSize, 'b');
    // Each of the 500 keys is set 80 times. The last round runs from 39500 to 39999, which is why
    // k0 and k499 must end on those values.
    for (int i = 0; i < 40000; ++i)
        s.SetInt("k" + std::to_string(i % 500), i);
    s.SetString("big", big);
    s.SetInt("last", 7);

    // No save and no tick came before the copy, so whatever made room in the journal had to keep
    // the changes by itself.
    const fs::path copy = SnapshotAsIfKilled(prefs.Dir());
    auto r = PrefStore::Create(copy);
    EXPECT_EQ(r->GetInt("k499"), 39999);
    EXPECT_EQ(r->GetInt("k0"), 39500);
    EXPECT_EQ(r->GetString("big"), big);
    EXPECT_EQ(r->GetInt("last"), 7);
    r.reset();
    fs::remove_all(copy);
}

TEST(PrefStore, AnUnreadableStoreIsMovedAsideReportedAndReplaced) {
    // The reason is null where the test does not insist on the exact wording; that case is checked
    // by parts of the message.
    struct Case {
        const char* name;
        bool damagePage; // otherwise the file is not a database at all
        const char* reason;
    };
    for (const Case& c :
         {Case{"not a database", false, "file is not a database"}, Case{"damaged page", true, nullptr}}) {
        SCOPED_TRACE(c.name);
        const fs::path dir = MakeTempPrefsDir();
        if (c.damagePage) {
            {
                // The inner scope closes the store, so the rows are in prefs.db itself before its
                // bytes are read.
                auto s = PrefStore::Create(dir);
                for (int i = 0; i < 3000; ++i)
                    s->SetString("key" + std::to_string(i), std::string(40, 'v'));
            }
            // Checkpointed and closed: scribble over a page in the middle of the table's b-tree.
            std::string bytes = ReadAll(dir / "prefs.db");
            // Makes sure the range overwritten below, 8192 to 12287, lies inside the file.
            ASSERT_GT(bytes.size(), 20000u);
            for (std::size_t i = 8192; i < 8192 + 4096; ++i)
                bytes[i] = static_cast<char>(0x5A);
            WriteAll(dir / "prefs.db", bytes);
            // With the journal gone, none of its records can be replayed, and the fresh store can
            // be expected to start empty.
            fs::remove(dir / "prefs.journal");
        } else {
            WriteAll(dir / "prefs.db",
                     "this is not a database, only some bytes of text that happen to be here");
            // A leftover WAL must move along with its database, or SQLite could find it beside the
            // fresh one.
            WriteAll(dir / "prefs.db-wal", "stray wal");
        }
        // Other files in the folder have to stay where they are with their content unchanged.
        fs::create_directories(dir / "analytics");
        WriteAll(dir / "analytics" / "events.jsonl", "{\"e\":1}\n");
        WriteAll(dir / "reelstack.log", "old log\n");
        // Read before the store opens, as the reference for the file moved aside.
        const std::string original = ReadAll(dir / "prefs.db");

        LogCapture logs;
        auto s = PrefStore::Create(dir);

        const std::vector<fs::path> broken = BrokenFiles(dir);
        ASSERT_FALSE(broken.empty());
        // The first in sorted order is the database; the "-wal" file follows it.
        const fs::path aside = broken.front();
        const std::string name = aside.filename().string();
        // prefs.db.broken-yyyymmdd-HHMMSS
        ASSERT_EQ(name.size(), std::string("prefs.db.broken-20261223-101500").size()) << name;
        EXPECT_EQ(name.substr(0, 16), "prefs.db.broken-");
        EXPECT_EQ(name[24], '-');
        EXPECT_EQ(ReadAll(aside), original);
        if (!c.damagePage) {
            // The suffix goes after the time stamp, so the pair still belongs together by name.
            EXPECT_EQ(ReadAll(aside.string() + "-wal"), "stray wal");
            const std::string line = "Preference store " + (dir / "prefs.db").string() +
                                     " could not be read (" + c.reason + "); moved it aside to " +
                                     aside.string() + " and started a fresh store";
            EXPECT_TRUE(logs.Has(LogLevel::Error, line)) << s->LastOpenProblem();
            EXPECT_EQ(s->LastOpenProblem(), line);
        } else {
            EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(logs.HasSubstring(LogLevel::Error, "; moved it aside to " + aside.string() +
                                                               " and started a fresh store"));
            EXPECT_FALSE(s->LastOpenProblem().empty());
        }
        EXPECT_EQ(ReadAll(dir / "analytics" / "events.jsonl"), "{\"e\":1}\n");
        EXPECT_EQ(ReadAll(dir / "reelstack.log"), "old log\n");

        // The fresh store works and keeps what it is given.
        EXPECT_EQ(s->KeyCount(), 0u);
        // The replacement is a real file, not the fallback that keeps values in memory.
        EXPECT_FALSE(s->InMemoryOnly());
        s->SetInt("fresh", 1);
        // Closed first, so that the next opening reads what was written to disk.
        s.reset();
        auto r = PrefStore::Create(dir);
        // The problem is reported by the opening that met it and does not come back with the next.
        EXPECT_TRUE(r->LastOpenProblem().empty());
        EXPECT_EQ(r->GetInt("fresh"), 1);
        r.reset();
        fs::remove_all(dir);
    }
}

TEST(PrefStore, ADamagedJournalIsMovedAsideToo) {
    const fs::path dir = MakeTempPrefsDir();
    // Large enough to hold a header, but filled with one letter, so the file is rejected at its
    // start and no record is replayed.
    WriteAll(dir / "prefs.journal", std::string(4096, 'j'));
    LogCapture logs;
    auto s = PrefStore::Create(dir);
    const std::vector<fs::path> broken = BrokenFiles(dir);
    ASSERT_EQ(broken.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    EXPECT_EQ(broken[0].filename().string().rfind("prefs.journal.broken-", 0), 0u);
    EXPECT_TRUE(logs.Has(LogLevel::Error,
                         "Preference journal " + (dir / "prefs.journal").string() +
                             " could not be read (it does not start like a journal); moved it aside to " +
                             broken[0].string() + " and started a fresh one"));
    s->SetInt("x", 1);
    // The change is neither saved nor ticked, so finding it in the copy shows that the fresh
    // journal is in use.
    const fs::path copy = SnapshotAsIfKilled(dir);
    EXPECT_EQ(PrefStore::Create(copy)->GetInt("x"), 1);
    s.reset();
    fs::remove_all(dir);
    fs::remove_all(copy);
}

TEST(PrefStore, AFolderThatCannotBeMadeKeepsPrefsInMemoryAndSaysSo) {
    const fs::path dir = MakeTempPrefsDir();
    WriteAll(dir / "file", "x");
    LogCapture logs;
    // "file" is a regular file, so no folder can be made below it, whatever the rights of the user
    // running the test.
    auto s = PrefStore::Create(dir / "file" / "sub");
    EXPECT_TRUE(s->InMemoryOnly());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(s->LastOpenProblem().empty());
    s->SetInt("a", 1);
    EXPECT_EQ(s->GetInt("a"), 1);
    // A save succeeds in memory too, so callers need no special case for a store without a folder.
    EXPECT_TRUE(s->Save());
    fs::remove_all(dir);
}

TEST(PrefStore, CurrentStoreIsSwappedAndRestoredByTempPrefs) {
    // The address is kept to show that the very same store returns, not one that merely looks like
    // it.
    PrefStore* before = &PrefStore::Current();
    {
        TempPrefs prefs;
        EXPECT_NE(&PrefStore::Current(), before);
        EXPECT_FALSE(PrefStore::Current().InMemoryOnly());
        PrefStore::Current().SetInt("inside", 1);
    }
    EXPECT_EQ(&PrefStore::Current(), before);
    // The key went into the temporary store and must not have reached the one outside.
    EXPECT_FALSE(PrefStore::Current().HasKey("inside"));
}

TEST(PrefStore, ASecondStoreOnTheSameFolderGoesWithoutAJournal) {
    TempPrefs prefs;
    LogCapture logs;
    // The first store is still open and holds the journal, so the second has to do without.
    auto second = PrefStore::Create(prefs.Dir());
    EXPECT_TRUE(
        logs.Has(LogLevel::Warning, "Preference journal " + (prefs.Dir() / "prefs.journal").string() +
                                        " is unavailable (another running game is using it); a crash may "
                                        "lose the last second of changes"));
    // The first store's journal is untouched by the second.
    prefs.Store().SetInt("first", 1);
    second->SetInt("second", 2);
    // Neither store has saved, so the copy separates the two: the first one's change is in the
    // journal, the second one's is nowhere on disk.
    const fs::path copy = SnapshotAsIfKilled(prefs.Dir());
    auto r = PrefStore::Create(copy);
    EXPECT_EQ(r->GetInt("first"), 1);
    EXPECT_FALSE(r->HasKey("second"));
    r.reset();
    fs::remove_all(copy);
}

TEST(PrefStore, OpeningTheSameFolderAgainHandsTheJournalOver) {
    const fs::path dir = MakeTempPrefsDir();
    // Installing null takes the current store out and hands over its ownership, so it can be put
    // back at the end.
    std::unique_ptr<PrefStore> previous = PrefStore::Install(nullptr);
    {
        LogCapture logs;
        PrefStore::Open(dir).SetInt("a", 1);
        // The first store has to give up its journal before the new one asks for it; otherwise the
        // warning about another running game would appear.
        PrefStore& again = PrefStore::Open(dir);
        EXPECT_EQ(again.GetInt("a"), 1);
        EXPECT_EQ(logs.Count(LogLevel::Warning), 0u);
        again.SetInt("b", 2);
        const fs::path copy = SnapshotAsIfKilled(dir);
        // The value comes back from a copy made without a save, which shows that the second store
        // really has the journal.
        EXPECT_EQ(PrefStore::Create(copy)->GetInt("b"), 2);
        fs::remove_all(copy);
    }
    // The earlier store goes back in before the folder is removed, so the current store no longer
    // uses it.
    PrefStore::Install(std::move(previous));
    fs::remove_all(dir);
}

TEST(PrefStore, ANaNIsNotKeptSoEveryValueReadsBackAfterAReopen) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    s.SetFloat("PlayTime", 2.5f);
    LogCapture logs;
    // SQLite turns a bound NaN into NULL, which would not read back as a float. The set is
    // dropped, so an existing key keeps its value and a new key is not made.
    s.SetFloat("PlayTime", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("Fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.GetFloat("PlayTime"), 2.5f);
    EXPECT_FALSE(s.HasKey("Fresh"));
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Warning, "\"PlayTime\": not keeping NaN"));
    // Infinity is no NaN: it is kept and has to survive the reopening.
    s.SetFloat("Top", std::numeric_limits<float>::infinity());
    PrefStore& r = prefs.Reopen();
    EXPECT_EQ(r.GetFloat("PlayTime"), 2.5f);
    EXPECT_EQ(r.GetFloat("Top"), std::numeric_limits<float>::infinity());
}
