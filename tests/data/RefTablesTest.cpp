// The twelve row types over small hand-made tables: load order and logs, columns, lookups, and the
// tables that are broken in the ways designers break them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "data/RefAction.h"
#include "data/RefDataMgr.h"
#include "data/RefFloor.h"
#include "data/RefLanguage.h"
#include "data/RefProduct.h"
#include "data/RefRewardBox.h"
#include "data/RefRewardTime.h"
#include "data/RefSeat.h"
#include "data/RefShop.h"
#include "data/RefSpin.h"
#include "data/RefTipGift.h"
#include "data/RefUnits.h"
#include "data/RefWorld.h"
#include "platform/log/Log.h"

namespace {

// Picks the Info lines and keeps their order, so that a test can compare the complete sequence at
// once; an extra or a missing line then fails as well.
std::vector<std::string> InfoLines(const LogCapture& logs) {
    std::vector<std::string> lines;
    for (const LogEntry& e : logs.Entries()) {
        if (e.level == LogLevel::Info) lines.push_back(e.text);
    }
    return lines;
}

// The same for errors. Comparing the result with an empty vector makes a failure print the
// unexpected lines, not just a count.
std::vector<std::string> ErrorLines(const LogCapture& logs) {
    std::vector<std::string> lines;
    for (const LogEntry& e : logs.Entries()) {
        if (e.level == LogLevel::Error) lines.push_back(e.text);
    }
    return lines;
}

class RefTablesTest : public TableTest {};

} // namespace

TEST_F(RefTablesTest, InitBasicLoadsTheTwelveTablesInOrder) {
    UseTables("small");
    LogCapture logs;
    RefDataMgr::Instance().InitBasic();
    // Name and row count of each small table, in load order. A new table has to be added here at
    // the place where InitBasic loads it.
    const std::vector<std::pair<std::string, int>> tables = {
        {"shop", 2}, {"floor", 4},  {"product", 3}, {"world", 2},    {"spin", 3},      {"units", 4},
        {"seat", 3}, {"action", 2}, {"tipgift", 2}, {"language", 4}, {"rewardbox", 3}, {"rewardtime", 2}};
    std::vector<std::string> expected;
    for (const auto& [name, count] : tables) {
        // Each table logs its end before the next one starts, so the tables are loaded one after
        // the other.
        expected.push_back("LoadTable:<" + name + "> start ...");
        expected.push_back("LoadTable:<" + name + "> end !!! cnt:" + std::to_string(count));
    }
    EXPECT_EQ(InfoLines(logs), expected);
    EXPECT_EQ(ErrorLines(logs), std::vector<std::string>{});
    // No load is left open when InitBasic returns; the test of the broken tables expects the same
    // when a file is missing.
    EXPECT_EQ(RefDataMgr::pendings, 0);
}

TEST_F(RefTablesTest, ColumnsLandInTheirFields) {
    UseTables("small");
    LogCapture logs;
    RefDataMgr::Instance().InitBasic();

    // GetRef gives null for an absent key, so the dereferences in this test rely on these rows
    // being in the small set.
    const RefShop& shop = *RefShop::GetRef(1);
    EXPECT_EQ(shop.UnLockType, UnLockType::Diamond);
    EXPECT_EQ(shop.ItemType, ItemType::TimeWarp);
    EXPECT_EQ(shop.Param, 50);
    EXPECT_EQ(shop.Value, 2);
    EXPECT_EQ(shop.Desc, "Time warp 2h");

    const RefFloor& floor = *RefFloor::GetRef(2);
    EXPECT_EQ(floor.FloorID, 2);
    EXPECT_EQ(floor.WorldID, 1000);
    EXPECT_EQ(floor.GrindRate, 3);
    EXPECT_EQ(floor.Desc, "Katana");
    EXPECT_EQ(floor.FloorType, FloorType::MoveDown);
    EXPECT_EQ(floor.Index, 2);

    EXPECT_FLOAT_EQ(RefProduct::GetRef(2)->Speed, 0.6f);
    const RefWorld& world = *RefWorld::GetRef(1001);
    EXPECT_EQ(world.WorldName, "Desert");
    EXPECT_EQ(world.Rate, 50);
    EXPECT_EQ(world.Prefab, "World_Des1");
    EXPECT_EQ(RefSpin::GetRef(2)->RewardType, RewardType::Diamond);
    EXPECT_EQ(RefSpin::GetRef(2)->Probability, 10);
    EXPECT_EQ(RefUnits::GetRef(3)->Part, "T");
    EXPECT_EQ(RefSeat::GetRef(2)->CurrencyType, CurrencyType::Cash);
    EXPECT_DOUBLE_EQ(RefSeat::GetRef(2)->price, 1500.5);
    EXPECT_EQ(RefAction::GetRef(2)->Action, "Premiere");
    EXPECT_EQ(RefAction::GetRef(2)->Title, "Premiere night");
    EXPECT_EQ(RefTipGift::GetRef(2)->TipGiftType, TipGiftType::GoldProduct);
    EXPECT_EQ(RefLanguage::cacheMap.Find("Collect")->TH, "เก็บ");
    EXPECT_EQ(RefLanguage::cacheMap.Find("Collect")->ZH_TW, "收集");
    const RefRewardBox& box = *RefRewardBox::GetRef(2);
    EXPECT_EQ(box.RewardBoxRank, 1);
    EXPECT_EQ(box.flyRewardType, FlyRewardType::Diamond);
    EXPECT_FLOAT_EQ(box.Rate, 1.0f);
    const RefRewardTime& chest = *RefRewardTime::GetRef(2);
    EXPECT_FLOAT_EQ(chest.Time, 5.0f);
    EXPECT_EQ(chest.RewardBoxType, RewardBoxType::Gold);
    EXPECT_EQ(chest.flyRewardType, FlyRewardType::Boost);
    EXPECT_EQ(chest.RewardBoxRank, 2);
    EXPECT_EQ(chest.Index, 2);

    std::vector<int> floorWalk;
    for (const auto& [key, row] : RefFloor::cacheMap)
        floorWalk.push_back(key);
    // The keys are walked as numbers in this order; sorted as text, 10 would come before 2.
    EXPECT_EQ(floorWalk, (std::vector<int>{1, 2, 3, 10}));
}

TEST_F(RefTablesTest, GetRefOfAnAbsentKeyLogsTheTypeAndTheKey) {
    UseTables("small");
    RefDataMgr::Instance().InitBasic();
    // Starts after loading, so that only the lines of the lookups are compared.
    LogCapture logs;
    EXPECT_EQ(RefWorld::GetRef(4242), nullptr);
    EXPECT_EQ(RefFloor::GetRef(-1), nullptr);
    EXPECT_EQ(RefRewardTime::GetRef(0), nullptr);
    // Each failed lookup logs one line and returns null. Zero and negative keys get no special
    // treatment.
    EXPECT_EQ(ErrorLines(logs), (std::vector<std::string>{"error RefWorld key:4242", "error RefFloor key:-1",
                                                          "error RefRewardTime key:0"}));
}

TEST_F(RefTablesTest, BrokenTablesLoadWithDefaultsAndOneErrorPerBadCell) {
    UseTables("broken");
    LogCapture logs;
    // Must get through all the tables: the checks below look at later ones as well as the first,
    // which is missing.
    RefDataMgr::Instance().InitBasic();

    // A missing table leaves its cache empty and says where it looked.
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Failed Load_RefData from refdata/shop"));
    // The end line is still logged, with a count of 0, for a table whose file was not found.
    EXPECT_TRUE(logs.Has(LogLevel::Info, "LoadTable:<shop> end !!! cnt:0"));
    EXPECT_TRUE(RefShop::cacheMap.empty());
    EXPECT_EQ(RefDataMgr::pendings, 0);

    // World table naming Rate instead of GrindRate: every world has rate 0 and logs once.
    ASSERT_EQ(RefWorld::cacheMap.size(), 2u);
    for (const auto& [id, world] : RefWorld::cacheMap)
        EXPECT_EQ(world.Rate, 0) << id;
    // The cell text at the end is empty because the column is missing altogether. It is logged for
    // each row, here 3 and 4.
    EXPECT_TRUE(logs.Has(LogLevel::Error, "表\"RefWorld\"：第3行第GrindRate列数据填写错误: "));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "表\"RefWorld\"：第4行第GrindRate列数据填写错误: "));

    // Language table without TH: still loads, one error per row, empty Thai text.
    const RefLanguage* collect = RefLanguage::cacheMap.Find("Collect");
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->TH, "");
    // Columns are found by name, so leaving out TH does not shift the texts of the others.
    EXPECT_EQ(collect->TR, "Topla");
    EXPECT_TRUE(logs.Has(LogLevel::Error, "表\"RefLanguage\"：第3行第TH列数据填写错误: "));

    // Seat prices are strict: empty, words and thousands separators drop the row, with the reason
    // first and the row error after it; an exponent is a number.
    std::vector<int> seats;
    for (const auto& [id, seat] : RefSeat::cacheMap)
        seats.push_back(id);
    // Rows 2, 3 and 5 are dropped entirely instead of being kept with a price of 0, and a bad row
    // does not stop the ones after it.
    EXPECT_EQ(seats, (std::vector<int>{1, 4}));
    EXPECT_DOUBLE_EQ(RefSeat::GetRef(4)->price, 1000.0);
    const std::vector<std::string> errors = ErrorLines(logs);
    // Two lines for each dropped row: the row type's reason, then the loader's line with the row
    // number. Data starts at row 3, so seat 2 is row 4 and seat 5 is row 7; dropped rows still use
    // up their numbers.
    const std::vector<std::string> seatErrors = {
        "RefSeat SeatID:2 Price \"\" is not a number",
        "seat表第4行解析错误 字段填写错误或是枚举不存在或是存在空行",
        "RefSeat SeatID:3 Price \"lots\" is not a number",
        "seat表第5行解析错误 字段填写错误或是枚举不存在或是存在空行",
        "RefSeat SeatID:5 Price \"1,000\" is not a number",
        "seat表第7行解析错误 字段填写错误或是枚举不存在或是存在空行",
    };
    // Other tables log errors too, so the first seat line is searched for and the lines from there
    // are compared as one run, which also fixes their order.
    auto first = std::find(errors.begin(), errors.end(), seatErrors.front());
    ASSERT_NE(first, errors.end());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(seatErrors.size())),
              seatErrors);
    // Counts the rows kept, seats 1 and 4, not the rows read.
    EXPECT_TRUE(logs.Has(LogLevel::Info, "LoadTable:<seat> end !!! cnt:2"));
}

TEST_F(RefTablesTest, ShippedTablesLoadWithoutAnError) {
    // Replaces the test tables with the shipped ones, so the test follows the real data. It
    // therefore fixes no row counts and asks only that nothing logs an error and no table is
    // empty.
    Resources::SetRoot(REELSTACK_ASSET_DIR);
    LogCapture logs;
    RefDataMgr::Instance().InitBasic();
    EXPECT_EQ(ErrorLines(logs), std::vector<std::string>{});
    for (const char* name : {"shop", "floor", "product", "world", "spin", "units", "seat", "action",
                             "tipgift", "language", "rewardbox", "rewardtime"}) {
        // A table with no rows loads without any error, so an end line with a count of 0 has to be
        // looked for separately.
        EXPECT_FALSE(logs.Has(LogLevel::Info, std::string("LoadTable:<") + name + "> end !!! cnt:0"))
            << name << " is empty";
    }
}
