// The booted game on a damaged save: every saved number reads back into its range, nothing saved is
// ever non-finite, and no damage anywhere costs the player their cash.
#include "support/TestGame.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/RefFloor.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "platform/prefs/PrefStore.h"
#include "support/TempDir.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

namespace {

namespace fs = std::filesystem;

// One damaged value as each kind of key holds it: an integer key gets the number (or, where the
// damage is no number at all, text in its place); an amount key gets the text.
struct Damage {
    // Shown through SCOPED_TRACE, so a failed check tells which damage was planted.
    const char* name;
    bool asInt;
    int intValue;
    const char* text;
};

// The first two rows give integer keys a real int far outside its range; the other three have
// asInt false, so their intValue of 0 is never written and the text goes under the integer keys
// too.
const std::vector<Damage> kDamages = {
    {"huge", true, std::numeric_limits<int>::max(), "1e999"},
    {"negative", true, -600, "-5"},
    {"NaN", false, 0, "NaN"},
    {"infinite", false, 0, "Infinity"},
    {"text", false, 0, "twelve"},
};

// The keys cover floors of two worlds as well as the global settings, so one pass damages
// per-floor, per-world and game-wide values together.
const std::vector<std::string> kIntKeys = {"World_1000Floor_1Level",  "World_1000Floor_1FLOOR_PRESTIGE_LEVEL",
                                           "World_1000Floor_2Level",  "World_1000Floor_2FLOOR_PRESTIGE_LEVEL",
                                           "World_1001Floor_10Level", "RESET_WORLD_LEVEL",
                                           "CurrentWorldID",          "CurLanguage"};
const std::vector<std::string> kAmountKeys = {"Diamond", "World_1000_WORLD_COIN", "World_1001_WORLD_COIN",
                                              "OfflineDate"};

// Every value the game saved that is no finite number (what was planted and never rewritten aside).
std::vector<std::string> NonFinite(const fs::path& db, const std::string& planted) {
    std::vector<std::string> found;
    sqlite3* raw = nullptr;
    // A database that won't open yields a non-empty list, so the caller's comparison with an empty
    // one fails instead of passing unread.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {"cannot open"};
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT key, kind, value FROM kv", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int kind = sqlite3_column_int(stmt, 1);
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        const std::string value = text != nullptr ? text : "";
        // Only an exact match is skipped: with "NaN" planted, a row holding "Infinity" is still
        // reported.
        if (kind == 2 && value == planted) continue;
        if (kind == 1 && !std::isfinite(sqlite3_column_double(stmt, 2))) found.push_back(key + " = " + value);
        // Text rows are searched by substring and case matters, so any text containing "inf" or
        // "nan" counts as a find, even inside a longer word.
        if (kind == 2 &&
            (value.find("Infinity") != std::string::npos || value.find("NaN") != std::string::npos ||
             value.find("inf") != std::string::npos || value.find("nan") != std::string::npos))
            found.push_back(key + " = " + value);
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return found;
}

} // namespace

TEST(DamagedSave, EveryNumericKeyDamagedEveryWayCostsNoCashAndSavesNothingNonFinite) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        {
            auto store = PrefStore::Create(dir.Path());
            // Gold is the one healthy amount here. It is the floor for the cash checks below,
            // which use "at least" because income may add to it while the game runs.
            store->SetString("Gold", "4790");
            for (const std::string& key : kIntKeys) {
                if (damage.asInt) {
                    store->SetInt(key, damage.intValue);
                } else {
                    store->SetString(key, damage.text);
                }
            }
            for (const std::string& key : kAmountKeys)
                store->SetString(key, damage.text);
        }
        TestGame::Options options;
        options.saveDir = dir.Path();
        TestGame game(options);
        ASSERT_TRUE(game.WaitForMain());
        // Ten seconds of play let the damaged values work their way into income and later saves
        // before anything is checked.
        game.Step(10.0);
        const double cash = CurrencyMgr::Instance().Gold();
        EXPECT_TRUE(std::isfinite(cash));
        EXPECT_GE(cash, 4790.0);
        EXPECT_TRUE(std::isfinite(CurrencyMgr::Instance().Diamond()));
        for (const auto& [id, world] : WorldMgr::Instance().WorldDic()) {
            for (const auto& [floorId, floor] : world->floorDic) {
                EXPECT_GE(floor->Level(), 0);
                // The huge case plants 2147483647 as a level and the negative one -600; both must
                // come back within 0 to 25.
                EXPECT_LE(floor->Level(), 25);
                EXPECT_GE(floor->PrestigeLv(), 0);
                // The prestige limit differs per floor: a floor whose Index is 2 may hold 0, 1 or
                // 2.
                EXPECT_LE(floor->PrestigeLv(), floor->refFloor->Index);
            }
        }
        // The second start reads what the game itself wrote after the damage, so a bad value saved
        // on the first run would show up here.
        game.Restart(0.0);
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_GE(CurrencyMgr::Instance().Gold(), cash);
        // NonFinite reads the database file through its own connection, so pending changes must be
        // written there first.
        game.Prefs().Save();
        EXPECT_EQ(NonFinite(dir.Path() / "prefs.db", damage.text), std::vector<std::string>{});
    }
}

TEST(DamagedSave, TheTopOfTheCashRangeSurvivesARestart) {
    struct Case {
        const char* saved;
        bool warned; // read clamped, with a warning that names the key
    };
    // The first text is exactly the largest double. The second is the same number rounded to 15
    // digits, which lands just above it and overflows, so it must be clamped like "Infinity".
    for (const Case& c : {Case{"1.7976931348623157E+308", false}, Case{"1.79769313486232E+308", true},
                          Case{"Infinity", true}}) {
        SCOPED_TRACE(c.saved);
        TempDir dir;
        // The temporary store is gone at the end of this statement, before the game opens the same
        // folder.
        PrefStore::Create(dir.Path())->SetString("Gold", c.saved);
        TestGame::Options options;
        options.saveDir = dir.Path();
        TestGame game(options);
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), std::numeric_limits<double>::max());
        EXPECT_EQ(game.Logs().HasSubstring(LogLevel::Warning, "\"Gold\""), c.warned);
        // Saving the maximum with too few digits would round it up past the range, as in the
        // second case; the restart shows that the written text reads back to the same double.
        game.Restart(0.0);
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), std::numeric_limits<double>::max());
    }
}

TEST(DamagedSave, ALockedCurrentWorldFallsBackToTheFurthestOpenWorld) {
    struct Case {
        std::vector<int> open; // besides 1000, which is open from the start
        int saved;
        int expected;
    };
    // With 1001 and 1002 open, a saved 1004 falls back to 1002; with nothing else open it falls to
    // 1000. In the last case 1001 is open, so it is kept and no warning is expected.
    for (const Case& c : {Case{{}, 1004, 1000}, Case{{1001, 1002}, 1004, 1002}, Case{{1001}, 1001, 1001}}) {
        SCOPED_TRACE(c.saved);
        TempDir dir;
        {
            auto store = PrefStore::Create(dir.Path());
            store->SetInt("CurrentWorldID", c.saved);
            for (int id : c.open)
                store->SetInt("World_" + std::to_string(id) + "_IsUnlock", 1);
        }
        TestGame::Options options;
        options.saveDir = dir.Path();
        TestGame game(options);
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(WorldMgr::Instance().currentWorldID(), c.expected);
        EXPECT_EQ(game.Logs().HasSubstring(LogLevel::Warning, "CurrentWorldID"), c.saved != c.expected);
        // The corrected id must also be stored, not just used for this run.
        EXPECT_EQ(game.Prefs().GetInt("CurrentWorldID"), c.expected);
    }
}

TEST(DamagedSave, TheMainScreenTellsThePlayerWhatHappenedToTheSave) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*damage)(const fs::path& dir);
        const char* tip; // nullptr: no notice at all
        double cash;
    };
    const Case cases[] = {
        // A clean quit leaves no change in the journal only.
        {"intact save", [](const fs::path& dir) { fs::remove(dir / "prefs.journal"); }, nullptr, 4790.0},
        {"unreadable save",
         [](const fs::path& dir) {
             // The temporary stream closes at the end of the statement, so the text is on disk
             // before the game starts.
             std::ofstream(dir / "prefs.db", std::ios::trunc)
                 << "these bytes are no database at all, only text";
             // The side files go too, since SQLite could otherwise take content from a leftover
             // write-ahead log.
             fs::remove(dir / "prefs.db-wal");
             fs::remove(dir / "prefs.db-shm");
             fs::remove(dir / "prefs.journal");
         },
         "Your saved game could not be read; it was kept aside and a new one started.", 0.0},
        {"journal cut short", [](const fs::path& dir) { fs::resize_file(dir / "prefs.journal", 90); },
         "Some of your latest progress could not be read and was kept aside; the rest of your game was "
         "loaded.",
         4790.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto store = PrefStore::Create(dir.Path());
            store->SetString("Gold", "4790");
            // This puts 4790 in the database, the amount expected whenever the journal is removed
            // or cut.
            ASSERT_TRUE(store->Save());
            // A change in the journal only, as a kill leaves it: what a cut journal loses.
            store->SetString("Gold", "5000");
            const fs::path copy = dir.Path() / "copy";
            fs::create_directory(copy);
            // The copy is taken while the store is still open, because closing it would move the
            // journal's change into the database. The regular-file check skips the "copy" folder
            // itself.
            for (const auto& entry : fs::directory_iterator(dir.Path()))
                if (entry.is_regular_file()) fs::copy_file(entry.path(), copy / entry.path().filename());
        }
        const fs::path save = dir.Path() / "copy";
        c.damage(save);
        TestGame::Options options;
        options.saveDir = save;
        TestGame game(options);
        ASSERT_TRUE(game.WaitForMain());
        // The notice gets two frames to open after the main screen is reached.
        game.Frames(2);
        if (c.tip == nullptr) {
            EXPECT_FALSE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
        } else {
            ASSERT_TRUE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
            EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->GetText(), c.tip);
        }
        // The comparison can be exact: the save opens no floor, so no income is added.
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.cash);
    }
}
