// The game's own tables: a table that is unfit to play on is one clear problem naming the file, the
// line and the column, and the game does not start on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BaseRefDataMgr.h"
#include "data/RefDataMgr.h"
#include "data/RefFloor.h"
#include "data/RefWorld.h"
#include "data/TableTestSupport.h"
#include "platform/log/Log.h"

namespace {

// Feeds small hand-written tables to LoadShipped and compares the exact texts it leaves in
// RefDataMgr::problems. That list is static and grows from load to load, so it is cleared before a
// check starts. The floor and world tests pass their text in memory, while the last test loads
// real tables through InitBasic.
class ShippedTableTest : public TableTest {};

const std::string kFloorHead = "free text\nFloorID\tWorldID\tGrindRate\tDesc\tFloorType\tIndex\n";

// The problems, and how many error lines name the file (each problem once).
std::vector<std::string> LoadFloor(const std::string& text, std::size_t& errors) {
    // List and cache are both static; rows or problems left by the previous case would spoil the
    // comparisons.
    RefDataMgr::problems.clear();
    RefFloor::cacheMap.Clear();
    const TextResource resource{"floor", text};
    LogCapture logs;
    RefDataMgr::LoadShipped("floor", &resource, RefFloor::cacheMap);
    errors = 0;
    // Only errors that name this file count, so other log lines do not disturb the total.
    for (const LogEntry& e : logs.Entries())
        errors += e.level == LogLevel::Error && e.text.find("refdata/floor.txt") != std::string::npos ? 1 : 0;
    return RefDataMgr::problems;
}

TEST_F(ShippedTableTest, EachWayATableIsUnfitIsOneProblemNamingFileLineAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem; // empty: the table is fine
    };
    const std::vector<Case> cases = {
        {"fine", kFloorHead + "1\t1000\t1\tDojo\tFan\t1\n2\t1000\t1\tBack\tBackground\t2\n", ""},
        {"no rows", kFloorHead, "refdata/floor.txt: the table has no rows"},
        {"missing column",
         "free "
         "text\nFloorID\tWorldID\tDesc\tFloorType\tIndex\n1\t1000\tDojo\tFan\t1\n2\t1000\tBack\tBackground\t2"
         "\n"
         "3\t1000\tKatana\tShow\t3\n",
         "refdata/floor.txt: the column GrindRate is missing from the field line (line 2)"},
        {"nan", kFloorHead + "1\t1000\t1\tDojo\tFan\t1\n2\t1000\tnan\tBack\tBackground\t2\n",
         "refdata/floor.txt line 4, column GrindRate: \"nan\" is not a finite number"},
        {"overflow", kFloorHead + "1\t1000\t1e999\tDojo\tFan\t1\n",
         "refdata/floor.txt line 3, column GrindRate: \"1e999\" is not a finite number"},
        {"infinite", kFloorHead + "1\t1000\t1\tDojo\tFan\t-inf\n",
         "refdata/floor.txt line 3, column Index: \"-inf\" is not a finite number"},
        {"short row", kFloorHead + "1\t1000\t1\tDojo\tFan\t1\n2\t1000\t1\tBack\n",
         "refdata/floor.txt line 4: 4 cells for 6 columns; column FloorType and after are empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t errors = 0;
        const std::vector<std::string> problems = LoadFloor(c.text, errors);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty());
            EXPECT_EQ(errors, 0u);
            // Silence is not enough: both rows must have reached the cache.
            EXPECT_EQ(RefFloor::cacheMap.size(), 2u);
        } else {
            // Comparing the whole list also catches a second, unexpected problem.
            EXPECT_EQ(problems, std::vector<std::string>{c.problem});
            EXPECT_EQ(errors, 1u) << "one error, not one per row";
        }
    }
}

TEST_F(ShippedTableTest, AMissingOrEmptyWorldTableIsAProblemToo) {
    RefDataMgr::problems.clear();
    LogCapture logs;
    // A null resource means the table is missing. The list is not cleared before the next load, so
    // both problems are expected in call order.
    RefDataMgr::LoadShipped("world", nullptr, RefWorld::cacheMap);
    const TextResource empty{"world", "free text\nWorldID\tWorldName\tDesc\tGrindRate\tPrefab\n"};
    RefDataMgr::LoadShipped("world", &empty, RefWorld::cacheMap);
    EXPECT_EQ(RefDataMgr::problems, (std::vector<std::string>{"refdata/world.txt: the table is missing",
                                                              "refdata/world.txt: the table has no rows"}));
}

TEST_F(ShippedTableTest, TheShippedTablesAreFitToPlayOn) {
    LogCapture logs;
    RefDataMgr::problems.clear();
    // UseTables is not called here, so the tables come from the resource root that was already
    // set.
    RefDataMgr::Instance().InitBasic();
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the problems.
    EXPECT_EQ(RefDataMgr::problems, std::vector<std::string>{});
}

} // namespace
