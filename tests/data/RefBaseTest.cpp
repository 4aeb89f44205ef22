// The cell readers: what empty, bad and missing cells read as, and the exact error lines they log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "data/D2TableMgr.h"
#include "frame/GameEnums.h"
#include "platform/log/Log.h"

namespace {

// A row type with one column of each reader, so each reader is seen through the real loader.
class RefProbe : public RefBase {
public:
    // The name that the readers' error lines show between quotes, which the tests below spell out.
    static constexpr std::string_view typeName = "RefProbe";
    int Id = 0;
    int Count = 0;
    float Ratio = 0.0f;
    std::string Name;
    bool Flag = false;
    // The initial values equal what the readers give for an empty cell, Fan in this case, so a
    // defaulted field looks the same whether or not it was read.
    FloorType Kind = FloorType::Fan;

    // Names the column that holds the key under which the loader stores the row.
    std::string_view GetFirstKeyName() const override { return "Id"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override {
        // Has to come first: the readers below are given only a column name, so they depend on the
        // base having taken the row and its number.
        RefBase::LoadByLine(row, lineNumber);
        // The reading order is also the order of the error lines, which the missing-columns test
        // compares exactly. True is returned whatever the cells held, as a bad cell becomes a
        // default and does not cost the row.
        Id = GetInt("Id");
        Count = GetInt("Count");
        Ratio = GetFloat("Ratio");
        Name = GetString("Name");
        Flag = GetBool("Flag");
        Kind = GetEnum<FloorType>("Kind");
        return true;
    }

protected:
    std::string_view TypeName() const override { return typeName; }
};

// Puts a title line before the field line, so the first data row is row 3 in the error messages.
// The cache is local and returned, so probe rows are not shared between tests.
OrderedMap<int, RefProbe> LoadProbe(const std::string& fieldLine, const std::string& dataLines) {
    OrderedMap<int, RefProbe> cache;
    D2TableMgr::LoadByTable(cache,
                            D2TableMgr::LoadTableByText("probe", "x\n" + fieldLine + "\n" + dataLines, 2, 3));
    return cache;
}

const std::string kAll = "Id\tCount\tRatio\tName\tFlag\tKind";

class RefBaseTest : public TableTest {};

} // namespace

TEST_F(RefBaseTest, PresentCellsParse) {
    LogCapture logs;
    // The first row shows that numbers and text are both trimmed and that bool and enum names
    // ignore case. The others cover signs, a fraction without a leading zero, an exponent (3e2 is
    // 300) and an enum given by its number.
    const auto cache = LoadProbe(kAll, "1\t 12 \t1.5\t 12 \tTRUE\tmoveRIGHT\n"
                                       "2\t-7\t-.25\ttwo words\tfalse\t5\n"
                                       "3\t+4\t3e2\t\tFalse\tShow\n");
    ASSERT_EQ(cache.size(), 3u);
    const RefProbe& a = *cache.Find(1);
    EXPECT_EQ(a.Count, 12);
    EXPECT_FLOAT_EQ(a.Ratio, 1.5f);
    EXPECT_EQ(a.Name, "12");
    EXPECT_TRUE(a.Flag);
    EXPECT_EQ(a.Kind, FloorType::MoveRight);
    EXPECT_EQ(a.line, 3);
    const RefProbe& b = *cache.Find(2);
    EXPECT_EQ(b.Count, -7);
    EXPECT_FLOAT_EQ(b.Ratio, -0.25f);
    EXPECT_EQ(b.Name, "two words");
    EXPECT_FALSE(b.Flag);
    EXPECT_EQ(b.Kind, FloorType::FX); // a number names the value
    EXPECT_EQ(cache.Find(3)->Count, 4);
    EXPECT_FLOAT_EQ(cache.Find(3)->Ratio, 300.0f);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(RefBaseTest, EmptyAndShortCellsReadAsDefaultsWithoutErrors) {
    LogCapture logs;
    // Row 1 has all its cells, empty after the id. Row 2 stops after Count and is padded by the
    // parser. Both count as empty cells of existing columns, which is not an error, unlike a
    // column that is missing.
    const auto cache = LoadProbe(kAll, "1\t\t\t\t\t\n2\t5\n");
    ASSERT_EQ(cache.size(), 2u);
    for (int id : {1, 2}) {
        const RefProbe& row = *cache.Find(id);
        EXPECT_EQ(row.Ratio, 0.0f);
        EXPECT_EQ(row.Name, "");
        EXPECT_FALSE(row.Flag);
        EXPECT_EQ(row.Kind, FloorType::Fan);
    }
    EXPECT_EQ(cache.Find(2)->Count, 5);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(RefBaseTest, NumbersThatDoNotParseAreZeroWithoutAMessage) {
    LogCapture logs;
    // A cell must be a number as a whole: 1.5 in an int column gives 0, not 1, and 99999999999,
    // beyond a 32-bit int, gives 0 instead of wrapping or stopping at the limit. A decimal comma
    // and doubled signs fail too.
    const auto cache = LoadProbe(kAll, "1\t1.5\tabc\tx\tTrue\tFan\n"
                                       "2\t99999999999\t1,5\tx\tTrue\tFan\n"
                                       "3\t+-3\t--1\tx\tTrue\tFan\n");
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(cache.Find(id)->Count, 0) << id;
        EXPECT_EQ(cache.Find(id)->Ratio, 0.0f) << id;
    }
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(RefBaseTest, BadBoolAndBadEnumAreLoggedAndDefaulted) {
    LogCapture logs;
    const auto cache = LoadProbe(kAll, "1\t1\t1\tx\tyes\tRocket\n");
    const RefProbe& row = *cache.Find(1);
    EXPECT_FALSE(row.Flag);
    EXPECT_EQ(row.Kind, FloorType::Fan);
    EXPECT_EQ(logs.Entries().size(), 3u); // two reader errors and the end line
    // The message gives the row type, the row number, the column and the cell as written. It is
    // row 3, the first after the title and field lines.
    EXPECT_TRUE(logs.Has(LogLevel::Error, "表\"RefProbe\"：第3行第Flag列数据填写错误: yes"));
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "字段名Kind:填写错误 FloorType枚举不存在Rocket这个值, 将返回一个默认值"));
    // A number that is none of the values is as bad as an unknown name.
    logs.Clear();
    LoadProbe(kAll, "1\t1\t1\tx\ttrue\t42\n");
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "字段名Kind:填写错误 FloorType枚举不存在42这个值, 将返回一个默认值"));
}

TEST_F(RefBaseTest, MissingColumnsAreLoggedPerRowAndDefaulted) {
    LogCapture logs;
    // The table has a single field, so its one-cell lines are real rows and not stray ones.
    const auto cache = LoadProbe("Id", "1\n2\n");
    ASSERT_EQ(cache.size(), 2u);
    // Five columns are missing but a row logs six lines, because Kind is reported twice: once for
    // the missing cell and once because the empty text names no enum value.
    const std::vector<std::string> expectedRow4 = {
        "表\"RefProbe\"：第4行第Count列数据填写错误: ",
        "表\"RefProbe\"：第4行第Ratio列数据填写错误: ",
        "表\"RefProbe\"：第4行第Name列数据填写错误: ",
        "表\"RefProbe\"：第4行第Flag列数据填写错误: ",
        "表\"RefProbe\"：第4行第Kind列数据填写错误: ",
        "字段名Kind:填写错误 FloorType枚举不存在这个值, 将返回一个默认值",
    };
    std::vector<std::string> errors;
    for (const LogEntry& e : logs.Entries()) {
        if (e.level == LogLevel::Error) errors.push_back(e.text);
    }
    // Two rows of six lines each. Fatal, since the next line skips the first six to compare those
    // of row 4.
    ASSERT_EQ(errors.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(errors.begin() + 6, errors.end()), expectedRow4);
    EXPECT_TRUE(logs.Has(LogLevel::Info, "LoadTable:<probe> end !!! cnt:2"));
}

TEST_F(RefBaseTest, RowNumberCountsParsedRowsNotTextLines) {
    // The stray one-cell line and the blank-looking line are skipped by the parser, so the third
    // text row is the loader's row 4.
    LogCapture logs;
    const auto cache = LoadProbe(kAll, "1\t1\t1\tx\ttrue\tFan\nstray\n \n2\t1\t1\tx\tmaybe\tFan\n");
    EXPECT_EQ(cache.Find(2)->line, 4);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "表\"RefProbe\"：第4行第Flag列数据填写错误: maybe"));
    // The shared pointer to the row being read is null again after loading; the table it pointed
    // into is gone once LoadProbe returns.
    EXPECT_EQ(RefBase::lineValue, nullptr);
}
