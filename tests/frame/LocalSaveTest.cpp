// LocalSave's conventions: booleans, enumeration keys, list and map texts, write-through to the store.
#include "frame/LocalSave.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "frame/GameEnums.h"
#include "platform/log/Log.h"
#include "platform/prefs/TempPrefs.h"

namespace {

// Fixes how LocalSave writes and reads values, using a temporary store that each test creates for
// itself. Values go in through the setters or as hand-written text and are then read back, which
// covers both the saved form and the answer to missing, odd or damaged text. QueuedRecord and its
// two JSON functions serve as the structured element type for lists. The last test reopens the
// store to see what outlives it.
struct QueuedRecord {
    std::string name;
    double revenue = 0.0;
    // Compares revenue exactly, so the list test passes only if a fraction such as 0.0125 comes
    // back from the text unchanged.
    bool operator==(const QueuedRecord&) const = default;
};
// The JSON library finds this pair by the argument's type, so both functions must stay in the
// namespace of QueuedRecord.
void to_json(nlohmann::json& j, const QueuedRecord& r) {
    j = nlohmann::json{{"name", r.name}, {"revenue", r.revenue}};
}
void from_json(const nlohmann::json& j, QueuedRecord& r) {
    j.at("name").get_to(r.name);
    j.at("revenue").get_to(r.revenue);
}

} // namespace

TEST(LocalSave, BoolIsTrueOnlyForExactlyOne) {
    TempPrefs prefs;
    struct Case {
        const char* what;
        int stored; // -1: absent
        bool def;
        bool expected;
    };
    // Wherever a value is stored, the default is the opposite of the expected result, so falling
    // back to the default would fail the row.
    for (const Case& c :
         {Case{"one", 1, false, true}, Case{"zero", 0, true, false}, Case{"two", 2, true, false},
          Case{"minus one", -1 - 1, true, false}, Case{"missing, default true", -1, true, true},
          Case{"missing, default false", -1, false, false}}) {
        SCOPED_TRACE(c.what);
        // Clears the value of the row before, otherwise the rows for a missing key would read it.
        LocalSave::DeleteKey("flag");
        // Since -1 marks an absent key, the row written as -1 - 1 stores -2.
        if (c.stored != -1) LocalSave::SetInt("flag", c.stored);
        EXPECT_EQ(LocalSave::GetBool("flag", c.def), c.expected);
    }
    LocalSave::SetBool("on", true);
    LocalSave::SetBool("off", false);
    EXPECT_EQ(LocalSave::GetInt("on"), 1);
    EXPECT_EQ(LocalSave::GetInt("off"), 0);
    // A text under the key is not an integer: the default decides.
    LocalSave::SetString("text", "1");
    EXPECT_TRUE(LocalSave::GetBool("text", true));
    EXPECT_FALSE(LocalSave::GetBool("text", false));
}

TEST(LocalSave, EnumerationKeysAreTheValueNames) {
    TempPrefs prefs;
    LocalSave::SetInt(FlyRewardType::DoubleIncome, 3);
    LocalSave::SetInt(CurrencyType::Cash, 9);
    EXPECT_EQ(LocalSave::GetInt("DoubleIncome"), 3);
    EXPECT_EQ(LocalSave::GetInt("Cash"), 9);
    EXPECT_EQ(LocalSave::GetInt(FlyRewardType::DoubleIncome, -1), 3);
    // Boost was never written, so the default comes back, while DoubleIncome above returns its 3
    // in spite of the same default.
    EXPECT_EQ(LocalSave::GetInt(FlyRewardType::Boost, -1), -1);
    // A value without a name stands for its number, as its text form would.
    EXPECT_EQ(LocalSave::KeyOf(static_cast<FloorType>(42)), "42");
}

TEST(LocalSave, ListsAreSavedAsTargetObjects) {
    TempPrefs prefs;
    LocalSave::SetList<int>("ints", {3, 1, 2});
    EXPECT_EQ(LocalSave::GetString("ints"), R"({"target":[3,1,2]})");
    EXPECT_EQ(LocalSave::GetList<int>("ints"), (std::vector<int>{3, 1, 2}));

    // The quotes in the second name check that text is escaped on saving and restored on reading.
    const std::vector<QueuedRecord> records{{"purchase", 1.99}, {"ad \"rv\"", 0.0125}};
    LocalSave::SetList("records", records);
    EXPECT_EQ(LocalSave::GetList<QueuedRecord>("records"), records);

    LocalSave::SetList<std::string>("empty", {});
    EXPECT_EQ(LocalSave::GetString("empty"), R"({"target":[]})");

    // Missing, empty text, or an object without the field: a new empty list and no complaint.
    LogCapture logs;
    LocalSave::SetString("blank", "");
    LocalSave::SetString("bare", "{}");
    // "empty" was saved as a list of strings but reads as integers without complaint, because it
    // has no element to convert.
    for (const char* key : {"missing", "blank", "bare", "empty"})
        EXPECT_TRUE(LocalSave::GetList<int>(key).empty()) << key;
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST(LocalSave, UnreadableListTextLogsAndReadsEmpty) {
    TempPrefs prefs;
    // In turn: cut-off text, a bare array, an element of the wrong type, a target that is no list,
    // and text that is not JSON.
    for (const char* text :
         {"{\"target\":[1,2", "[1,2]", "{\"target\":[\"a\"]}", "{\"target\":5}", "not json"}) {
        SCOPED_TRACE(text);
        // A new capture for each text, so the count of one below belongs to a single read.
        LogCapture logs;
        LocalSave::SetString("bad", text);
        EXPECT_TRUE(LocalSave::GetList<int>("bad").empty());
        EXPECT_TRUE(logs.Has(LogLevel::Error,
                             "LocalSave: key \"bad\" does not hold a readable list; reading it as empty"));
        EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    }
}

TEST(LocalSave, MapsAreSavedAsParallelListsAndRebuiltFromPairs) {
    TempPrefs prefs;
    // Given as b, a but saved as a, b, because std::map sorts its keys. The saved text therefore
    // does not depend on insertion order.
    LocalSave::SetMap<std::string, int>("map", {{"b", 2}, {"a", 1}});
    EXPECT_EQ(LocalSave::GetString("map"), R"({"keys":["a","b"],"values":[1,2]})");
    EXPECT_EQ((LocalSave::GetMap<std::string, int>("map")), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    struct Case {
        const char* text;
        std::map<int, double> expected;
    };
    // Pairs are made up to the shorter list: three keys and two values give two entries. For the
    // repeated key 7 the later value wins, so 2 replaces 1. Missing keys give an empty map, and a
    // target field in the text is ignored.
    for (const Case& c : {Case{R"({"keys":[1,2,3],"values":[0.5,1.5]})", {{1, 0.5}, {2, 1.5}}},
                          Case{R"({"keys":[1],"values":[0.5,1.5]})", {{1, 0.5}}},
                          Case{R"({"keys":[7,7],"values":[1,2]})", {{7, 2.0}}}, Case{R"({"values":[1]})", {}},
                          Case{R"({"keys":[4],"values":[8],"target":{"ignored":1}})", {{4, 8.0}}}}) {
        SCOPED_TRACE(c.text);
        LocalSave::SetString("map", c.text);
        EXPECT_EQ((LocalSave::GetMap<int, double>("map")), c.expected);
    }

    Serialization<int, int> wrapper;
    nlohmann::json::parse(R"({"keys":[1,2,3],"values":[10,20]})").get_to(wrapper);
    // The wrapper keeps the lists as read, so the unpaired third key is still in keys, while
    // target holds the two pairs.
    EXPECT_EQ(wrapper.keys.size(), 3u);
    EXPECT_EQ(wrapper.target.size(), 2u);
}

TEST(LocalSave, WritesThroughToTheStoreAndSurvivesAReopen) {
    TempPrefs prefs;
    LocalSave::SetInt("World_1000Floor_10001Level", 5);
    LocalSave::SetFloat("PlayTime", 61.5f);
    LocalSave::SetString("Gold", "1234.5");
    LocalSave::SetBool("Music", true);
    LocalSave::SetList<int>("List", {1});
    // The setters leave the changes pending, and SaveAll clears that state.
    EXPECT_TRUE(prefs.Store().HasPendingChanges());
    LocalSave::SaveAll();
    EXPECT_FALSE(prefs.Store().HasPendingChanges());
    // Written after SaveAll, so finding it below shows that a reopen keeps changes that were not
    // saved explicitly.
    LocalSave::SetInt("AfterSave", 1);

    prefs.Reopen();
    EXPECT_EQ(LocalSave::GetInt("World_1000Floor_10001Level"), 5);
    // 61.5 has an exact binary form, so a plain equality check is enough.
    EXPECT_EQ(LocalSave::GetFloat("PlayTime"), 61.5f);
    EXPECT_EQ(LocalSave::GetString("Gold", "0"), "1234.5");
    EXPECT_EQ(LocalSave::GetString("Diamond", "0"), "0");
    EXPECT_TRUE(LocalSave::GetBool("Music", false));
    EXPECT_EQ(LocalSave::GetList<int>("List"), std::vector<int>{1});
    EXPECT_TRUE(LocalSave::HasKey("AfterSave"));

    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
    // No SaveAll follows DeleteAll, so this reopen shows that the deletion lasts as well and old
    // keys do not return.
    prefs.Reopen();
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
    EXPECT_EQ(prefs.Store().KeyCount(), 0u);
}
