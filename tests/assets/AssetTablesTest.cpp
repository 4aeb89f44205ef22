// Content check of the shipped game tables: they load cleanly and their ids, groups and texts agree.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
#include "platform/resources/Resources.h"

namespace {

// Loads the real tables from the asset folder; the caches are emptied again afterwards.
class AssetTables : public ::testing::Test {
protected:
    // The order matters: the old roots are saved first, the asset folder is set and the caches
    // emptied before anything loads, and the capture opens just before loading so that it holds
    // the loader's messages.
    void SetUp() override {
        m_root = Resources::Root();
        m_generated = Resources::GeneratedRoot();
        Resources::SetRoot(REELSTACK_ASSET_DIR);
        Resources::SetGeneratedRoot({});
        // The caches are static, so rows left by an earlier test would be counted as shipped ones.
        RefDataMgr::ClearAll();
        LogCapture capture;
        RefDataMgr::Instance().InitBasic();
        for (const LogEntry& e : capture.Entries()) {
            // Every level other than Info is kept as a problem, in the order logged. Only the
            // first test judges the list; the others look at the rows.
            if (e.level != LogLevel::Info) m_problems.push_back(e.text);
        }
    }
    void TearDown() override {
        // Emptied again so that later tests do not find the shipped rows under their own roots.
        RefDataMgr::ClearAll();
        Resources::SetRoot(m_root);
        Resources::SetGeneratedRoot(m_generated);
    }

    std::vector<std::string> m_problems;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_generated;
};

// The {n} placeholders of a text, as a multiset.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset ignores order, since a translation may move its placeholders, but counts repeats,
    // so one dropped or doubled is noticed.
    std::multiset<std::string> found;
    // The search resumes one character after each brace, not after the whole placeholder, so
    // "{{0}" still yields "{0}" from its second brace.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // At least one digit and a closing brace are required: "{}", "{x}" and an unfinished "{1"
        // are passed over. In "{12}" open is 0 and end is 3, so four characters are taken.
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.insert(text.substr(open, end - open + 1));
    }
    return found;
}

} // namespace

TEST_F(AssetTables, EveryTableLoadsWithoutWarningOrError) {
    EXPECT_TRUE(m_problems.empty()) << "first: " << (m_problems.empty() ? "" : m_problems.front());
    // A quiet log does not prove that rows were read, so each table must hold at least one; the
    // names tell which one failed.
    const std::map<std::string, std::size_t> sizes = {
        {"shop", RefShop::cacheMap.size()},           {"floor", RefFloor::cacheMap.size()},
        {"product", RefProduct::cacheMap.size()},     {"world", RefWorld::cacheMap.size()},
        {"spin", RefSpin::cacheMap.size()},           {"units", RefUnits::cacheMap.size()},
        {"seat", RefSeat::cacheMap.size()},           {"action", RefAction::cacheMap.size()},
        {"tipgift", RefTipGift::cacheMap.size()},     {"language", RefLanguage::cacheMap.size()},
        {"rewardbox", RefRewardBox::cacheMap.size()}, {"rewardtime", RefRewardTime::cacheMap.size()},
    };
    for (const auto& [name, size] : sizes)
        EXPECT_GT(size, 0u) << name;
}

TEST_F(AssetTables, WorldsHoldNineChainedFloorsWithTheirSceneryTags) {
    // Worlds count up from 1000 in table order; each Prefab names four picture letters at 6..9.
    int expectedWorld = 1000;
    std::set<std::string> pictureNames;
    for (const auto& [id, world] : RefWorld::cacheMap) {
        EXPECT_EQ(id, expectedWorld++);
        // "World_" takes six characters and the letters four more; a shorter name has to stop the
        // test before substr reads at 6.
        ASSERT_GE(world.Prefab.size(), 10u) << id;
        EXPECT_EQ(world.Prefab.rfind("World_", 0), 0u) << world.Prefab;
        // "World_ABCD" gives "ABCD".
        pictureNames.insert(world.Prefab.substr(6, 4));
    }
    // The set drops repeats, so equal sizes mean that no two worlds share their letters.
    EXPECT_EQ(pictureNames.size(), RefWorld::cacheMap.size()) << "two worlds would share floor icons";

    // The rows are borrowed from the cache and stay usable while it is unchanged. Each vector
    // keeps file order, which the index and id checks below depend on.
    std::map<int, std::vector<const RefFloor*>> byWorld;
    std::set<FloorType> typesUsed;
    int expectedFloor = 1;
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        EXPECT_EQ(id, expectedFloor++) << "floor ids run 1, 2, ... in file order";
        EXPECT_NE(RefWorld::cacheMap.Find(floor.WorldID), nullptr) << "floor " << id;
        EXPECT_GE(floor.GrindRate, 1) << "floor " << id << ": a cost factor of 0 makes upgrades free";
        byWorld[floor.WorldID].push_back(&floor);
        typesUsed.insert(floor.FloorType);
    }
    // Each floor's world was looked up above, so equal counts leave no world out.
    EXPECT_EQ(byWorld.size(), RefWorld::cacheMap.size()) << "a world without floors";
    EXPECT_EQ(typesUsed.size(), 9u) << "every floor type is used somewhere";

    for (const auto& [worldID, floors] : byWorld) {
        ASSERT_EQ(floors.size(), 9u) << worldID;
        int background = 0;
        int wind = 0;
        for (std::size_t i = 0; i < floors.size(); ++i) {
            const RefFloor& f = *floors[i];
            // Index counts from 1 within a world: the floor at position 0 has Index 1, the last
            // one 9.
            EXPECT_EQ(f.Index, static_cast<int>(i) + 1) << "floor " << f.FloorID;
            if (i > 0) {
                EXPECT_EQ(f.FloorID, floors[i - 1]->FloorID + 1) << worldID;
            }
            if (f.Desc == "Background") {
                ++background;
                // Checked in one direction only: a floor of this type may carry another Desc.
                EXPECT_EQ(f.FloorType, FloorType::Background) << "floor " << f.FloorID;
            }
            if (f.Desc == "Wind") ++wind;
            // Only a Show floor runs the ninja weapons and the sidekick's gear.
            if (f.Desc == "Katana" || f.Desc == "Friend") {
                EXPECT_EQ(f.FloorType, FloorType::Show) << f.FloorID;
            }
            // The start floor carries the world's leading figure and cannot wait on a camera action.
            if (f.Index == 1) {
                EXPECT_NE(f.FloorType, FloorType::Background) << worldID;
            }
        }
        EXPECT_EQ(background, 1) << worldID;
        EXPECT_LE(wind, 1) << worldID;
    }
}

TEST_F(AssetTables, ProductionSpeedCoversEveryLevel) {
    for (int level = 1; level <= 25; ++level) {
        const RefProduct* row = RefProduct::cacheMap.Find(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_GT(row->Speed, 0.0f) << level;
    }
}

TEST_F(AssetTables, UnitsReachPastTheLargestDouble) {
    // A step k reads the row k - 1 and needs more than k rows; the largest double needs step 102.
    int steps = 0;
    // The largest double, about 1.8e308, falls below 1000 after 102 divisions, so the table needs
    // at least 103 rows.
    for (double v = std::numeric_limits<double>::max(); v >= 1000.0; v /= 1000.0)
        ++steps;
    EXPECT_GT(static_cast<int>(RefUnits::cacheMap.size()), steps);
    std::set<std::string> parts;
    int expected = 0;
    for (const auto& [id, unit] : RefUnits::cacheMap) {
        // Unit ids start at 0, unlike floor and seat ids, which start at 1.
        EXPECT_EQ(id, expected++);
        EXPECT_FALSE(unit.Part.empty()) << id;
        // insert reports false for a suffix already seen; two magnitudes with the same suffix
        // would read alike.
        EXPECT_TRUE(parts.insert(unit.Part).second) << "repeated suffix " << unit.Part;
    }
}

TEST_F(AssetTables, TheatreHasOneFreeSeatAndTheRichCustomersSeats) {
    int free = 0;
    int expected = 1;
    for (const auto& [id, seat] : RefSeat::cacheMap) {
        EXPECT_EQ(id, expected++) << "seat n sits on child n - 1";
        EXPECT_GE(seat.price, 0.0) << id;
        if (seat.price == 0.0) ++free;
    }
    EXPECT_EQ(free, 1);
    // The ids were checked to run from 1 without gaps, so finding 7 means that 6 is there too.
    EXPECT_NE(RefSeat::cacheMap.Find(7), nullptr) << "seats 6 and 7 give way to the rich customer";
}

TEST_F(AssetTables, ChestsAndTheirRanksAgree) {
    std::map<int, std::vector<const RefRewardBox*>> ranks;
    // Rows are grouped by rank in table order, the order in which their bounds have to rise. The
    // groups are used again below to look up each chest's rank.
    for (const auto& [id, row] : RefRewardBox::cacheMap)
        ranks[row.RewardBoxRank].push_back(&row);
    for (const auto& [rank, rows] : ranks) {
        float previous = 0.0f;
        for (const RefRewardBox* row : rows) {
            // Rate is a running upper bound, not a share: 0.5, 0.8, 1.0 stand for steps of 0.5,
            // 0.3 and 0.2. A bound equal to the one before would leave its row no room, and so
            // would a first bound of 0.
            EXPECT_GT(row->Rate, previous)
                << "rank " << rank << " row " << row->ItemID << ": bounds must rise";
            EXPECT_GT(row->BaseReward * row->Mul, 0.0f) << row->ItemID;
            previous = row->Rate;
        }
        EXPECT_FLOAT_EQ(previous, 1.0f) << "rank " << rank << " must end at 1";
    }

    const std::set<FlyRewardType> chestKinds = {FlyRewardType::GoldReward, FlyRewardType::DiamondReward,
                                                FlyRewardType::IncomeReward, FlyRewardType::RichMan,
                                                FlyRewardType::MovieRevenue};
    float previousTime = 0.0f;
    int expectedIndex = 1;
    for (const auto& [id, chest] : RefRewardTime::cacheMap) {
        EXPECT_GT(chest.Time, previousTime) << "chest " << id;
        // The chests form one unbroken line from 0: with marks at 60 and 150 the second chest
        // starts at 60 and its interval is 90. Moving one mark therefore means changing the next
        // row as well.
        EXPECT_FLOAT_EQ(chest.StartTime, previousTime) << "the bar starts at the previous chest's mark";
        EXPECT_FLOAT_EQ(chest.TimeInterval, chest.Time - chest.StartTime) << "chest " << id;
        EXPECT_NE(static_cast<int>(chest.RewardBoxType), 0) << "chest " << id;
        EXPECT_TRUE(chestKinds.count(chest.flyRewardType)) << "chest " << id << " holds no chest reward";
        EXPECT_GT(chest.RewardTime, 0.0f) << "chest " << id;
        // A chest whose rank has no rows would have nothing to draw from.
        EXPECT_TRUE(ranks.count(chest.RewardBoxRank)) << "chest " << id << " draws from an empty rank";
        EXPECT_EQ(chest.Index, expectedIndex++);
        previousTime = chest.Time;
    }
}

TEST_F(AssetTables, WheelShopTipsAndActionsAreUsable) {
    int total = 0;
    for (const auto& [id, slice] : RefSpin::cacheMap) {
        EXPECT_GT(slice.Probability, 0) << id;
        EXPECT_GT(slice.Value, 0) << id;
        EXPECT_NE(slice.RewardType, RewardType::Item) << "slice " << id << " would pay nothing";
        total += slice.Probability;
    }
    // Every slice's probability is already checked above 0, so this catches the case the loop
    // cannot: a wheel with no slices.
    EXPECT_GT(total, 0);

    for (const auto& [id, item] : RefShop::cacheMap) {
        EXPECT_EQ(item.ItemType, ItemType::TimeWarp) << id;
        EXPECT_NE(item.UnLockType, UnLockType::Task) << id << ": the game keeps no tasks";
        EXPECT_GT(item.Param, 0) << id;
        EXPECT_GT(item.Value, 0) << id;
    }

    // Both kinds below must be present; further kinds would not fail the test.
    std::set<TipGiftType> tipKinds;
    for (const auto& [id, tip] : RefTipGift::cacheMap)
        tipKinds.insert(tip.TipGiftType);
    EXPECT_TRUE(tipKinds.count(TipGiftType::Cash));
    EXPECT_TRUE(tipKinds.count(TipGiftType::GoldProduct));

    std::map<int, std::set<std::string>> actionNames;
    for (const auto& [id, action] : RefAction::cacheMap) {
        EXPECT_NE(RefWorld::cacheMap.Find(action.WorldID), nullptr) << "action " << id;
        // Names need to be unique only within a world: two worlds may use the same one, but a
        // repeat inside one world makes insert return false.
        EXPECT_TRUE(actionNames[action.WorldID].insert(action.Action).second)
            << "save keys would clash: " << id;
        EXPECT_EQ(action.Action.find_first_of(" _\t"), std::string::npos)
            << "action name in a save key: " << id;
    }
    // The loop above made an entry for each world it met in the action table, so a world not found
    // here has no action at all.
    for (const auto& [id, world] : RefWorld::cacheMap)
        EXPECT_TRUE(actionNames.count(id)) << "world " << id;
}

TEST_F(AssetTables, EveryTextHasAllTranslationsAndKeepsItsPlaceholders) {
    for (const auto& [key, row] : RefLanguage::cacheMap) {
        const std::pair<const char*, const std::string*> columns[] = {
            {"CN", &row.CN}, {"DE", &row.DE}, {"ES", &row.ES}, {"FR", &row.FR},       {"ID", &row.ID},
            {"IT", &row.IT}, {"JA", &row.JA}, {"KO", &row.KO}, {"PT", &row.PT},       {"RU", &row.RU},
            {"TH", &row.TH}, {"TR", &row.TR}, {"VI", &row.VI}, {"ZH_TW", &row.ZH_TW},
        };
        // The key is itself the source text, so its placeholders are the measure for every column:
        // for "{0}/{1}" a translation "{1} - {0}" passes and "{0}/{0}" does not.
        const auto wanted = Placeholders(key);
        for (const auto& [column, text] : columns) {
            EXPECT_FALSE(text->empty()) << key << " has no " << column;
            EXPECT_EQ(Placeholders(*text), wanted) << key << " in " << column;
        }
    }
}

TEST_F(AssetTables, TextKeysNamedByTheTablesAreTranslated) {
    // Keys are gathered from five tables first and checked in one loop; one that several rows use
    // is simply looked up again.
    std::vector<std::string> keys;
    for (const auto& [id, world] : RefWorld::cacheMap)
        keys.insert(keys.end(), {world.WorldName, world.Desc});
    for (const auto& [id, floor] : RefFloor::cacheMap)
        keys.push_back(floor.Desc);
    for (const auto& [id, action] : RefAction::cacheMap)
        keys.insert(keys.end(), {action.Title, action.Desc});
    for (const auto& [id, tip] : RefTipGift::cacheMap)
        keys.push_back(tip.Desc);
    for (const auto& [id, item] : RefShop::cacheMap)
        keys.push_back(item.Desc);
    for (const std::string& key : keys) {
        EXPECT_FALSE(key.empty());
        EXPECT_TRUE(RefLanguage::cacheMap.Contains(key)) << "no text row for \"" << key << "\"";
    }
}
