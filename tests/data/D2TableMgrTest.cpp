// The table text format: line splitting and counting, the field line, short and repeated rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "data/D2TableMgr.h"
#include "data/RefFloor.h"
#include "data/RefUnits.h"
#include "platform/log/Log.h"

namespace {

// Cells of every parsed row, row by row, as (field=cell) pairs in field order.
std::vector<std::string> Dump(const ParsedTable& table) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::string row;
        const RowMap map = table.Row(i);
        for (std::string_view field : table.Fields()) {
            if (!row.empty()) row += "|";
            // Get returns an optional and is dereferenced unchecked. That holds because the parser
            // pads short rows, so each field has a cell, if only an empty one.
            row += std::string(field) + "=" + std::string(*map.Get(field));
        }
        rows.push_back(row);
    }
    return rows;
}

const char* const kUnits = "ids\tsuffix\n"
                           "UnitsID\tPart\n"
                           "0\tK\n"
                           "1\tM\n"
                           "2\tB\n";

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". The input must have
// bare line feeds, or the carriage return would be doubled.
std::string ToCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class D2TableMgrTest : public TableTest {};

} // namespace

TEST_F(D2TableMgrTest, ParsesFieldLineAndDataLinesInFileOrder) {
    LogCapture logs;
    const ParsedTable table = D2TableMgr::LoadTableByText("units", kUnits, 2, 3);
    EXPECT_EQ(Dump(table),
              (std::vector<std::string>{"UnitsID=0|Part=K", "UnitsID=1|Part=M", "UnitsID=2|Part=B"}));
    EXPECT_EQ(table.LineNumber(2), 5);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(D2TableMgrTest, LineEndingsAndBlankLines) {
    const std::string withBlanks = "ids\tsuffix\n\nUnitsID\tPart\n\n0\tK\n1\tM\n\n\n2\tB\n";
    const std::vector<std::string> expected = Dump(D2TableMgr::LoadTableByText("units", kUnits, 2, 3));

    // CR LF, and blank lines (in either ending), change nothing: not the rows, not the line numbers.
    for (const std::string& text : {ToCrLf(kUnits), withBlanks, ToCrLf(withBlanks)}) {
        LogCapture logs;
        const ParsedTable table = D2TableMgr::LoadTableByText("units", text, 2, 3);
        EXPECT_EQ(Dump(table), expected) << text;
        EXPECT_EQ(table.LineNumber(0), 3);
        EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    }
}

TEST_F(D2TableMgrTest, WhiteSpaceOnlyLineKeepsItsNumberAndShiftsTheFieldLine) {
    LogCapture logs;
    const ParsedTable table = D2TableMgr::LoadTableByText("units", "ids\n \t \nUnitsID\tPart\n0\tK\n", 2, 3);
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(logs.Has(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: units"));

    // Further down, such a line is skipped but still counted.
    logs.Clear();
    const ParsedTable later = D2TableMgr::LoadTableByText("units", "ids\nUnitsID\tPart\n  \n0\tK\n", 2, 3);
    ASSERT_EQ(later.size(), 1u);
    // The lines are title 1, fields 2, blanks 3 and data 4. The skipped line gives no row but uses
    // up a number.
    EXPECT_EQ(later.LineNumber(0), 4);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(D2TableMgrTest, NoSecondLineGivesAnEmptyCacheAndTheFieldLineError) {
    LogCapture logs;
    EXPECT_TRUE(D2TableMgr::LoadTableByText("units", "only a title\n", 2, 3).empty());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u); // never reached line 3

    const ParsedTable table = D2TableMgr::LoadTableByText("floor", "title\n   \n1\t1000\n2\t1000\n", 2, 3);
    // Loading from an empty table is allowed and simply leaves the cache empty.
    D2TableMgr::LoadByTable(RefFloor::cacheMap, table);
    EXPECT_TRUE(RefFloor::cacheMap.empty());
    EXPECT_TRUE(logs.Has(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: floor"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u); // parsing stopped at the first data line
}

TEST_F(D2TableMgrTest, CellsAreTrimmedAndPaddedAndCutToTheFieldCount) {
    // Field names are trimmed like cells, so " A " is found as "A". The escaped bytes on both
    // sides of "word" go as well, so trimming covers more than ASCII spaces. The first row has
    // five cells for three fields and loses the last two; the second has two cells and gets an
    // empty third.
    const ParsedTable table = D2TableMgr::LoadTableByText(
        "t", "x\n A \tB\t C\n 12 \t\xE3\x80\x80word\xC2\xA0\tz\textra\textra\n7\tonly two\n", 2, 3);
    EXPECT_EQ(Dump(table), (std::vector<std::string>{"A=12|B=word|C=z", "A=7|B=only two|C="}));
    EXPECT_EQ(table.FirstCell(0), " 12 "); // the raw first cell stays as written
    // No escape processing: backslash n is two characters.
    const ParsedTable raw = D2TableMgr::LoadTableByText("t", "x\nA\tB\n1\ta\\nb\n", 2, 3);
    EXPECT_EQ(*raw.Row(0).Get("B"), "a\\nb");
    EXPECT_FALSE(raw.Row(0).Get("b").has_value()); // field names are case-sensitive
}

TEST_F(D2TableMgrTest, OneCellLineIsAnEmptyRowUnlessTheTableHasOneField) {
    LogCapture logs;
    // "stray" is a single cell in a table of two fields. It is reported with its line number 3 and
    // gives no row, and parsing goes on with the next line.
    const ParsedTable table = D2TableMgr::LoadTableByText("units", "x\nUnitsID\tPart\nstray\n0\tK\n", 2, 3);
    EXPECT_EQ(Dump(table), (std::vector<std::string>{"UnitsID=0|Part=K"}));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "这是一个空行,表:units , 行:3"));

    logs.Clear();
    // With one field a single cell is a complete row, so the same shape of line is accepted
    // without an error.
    const ParsedTable single = D2TableMgr::LoadTableByText("keys", "x\nKey\nalpha\nbeta\n", 2, 3);
    EXPECT_EQ(Dump(single), (std::vector<std::string>{"Key=alpha", "Key=beta"}));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(D2TableMgrTest, RepeatedRawFirstCellKeepsTheEarlierRow) {
    LogCapture logs;
    const ParsedTable table =
        D2TableMgr::LoadTableByText("units", "x\nUnitsID\tPart\n0\tK\n1\tM\n0\tX\n", 2, 3);
    EXPECT_EQ(Dump(table), (std::vector<std::string>{"UnitsID=0|Part=K", "UnitsID=1|Part=M"}));
    ASSERT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Has(LogLevel::Error,
                         "ParseTable An item with the same key has already been added. Key: 0, name:units, "
                         "first cell:0, line:5"));
}

TEST_F(D2TableMgrTest, SameKeyWithADifferentFirstCellReplacesTheRowInPlace) {
    // " 1" and "1" are different raw first cells but the same key: the later row wins, and keeps the
    // position of the first one in the cache's walk.
    LogCapture logs;
    // The parser compares raw text and lets all four rows through. The cache compares integers, so
    // " 1" meets the existing key 1 when LoadByTable stores it.
    const ParsedTable table =
        D2TableMgr::LoadTableByText("units", "x\nUnitsID\tPart\n1\tK\n2\tM\n 1\tK2\n3\tB\n", 2, 3);
    D2TableMgr::LoadByTable(RefUnits::cacheMap, table);
    std::vector<std::string> walk;
    for (const auto& [key, row] : RefUnits::cacheMap)
        walk.push_back(std::to_string(key) + row.Part);
    EXPECT_EQ(walk, (std::vector<std::string>{"1K2", "2M", "3B"}));
    EXPECT_EQ(RefUnits::GetRef(1)->line, 5); // the replacing row's number
    // The count is the size of the cache, 3, not the four rows that were parsed.
    EXPECT_TRUE(logs.Has(LogLevel::Info, "LoadTable:<units> end !!! cnt:3"));
}

TEST_F(D2TableMgrTest, IntegerKeyThatDoesNotParseIsZero) {
    LogCapture logs;
    // The second data line starts with a tab, so it has two cells, the first of them empty. It is
    // therefore no one-cell line, and "abc" and "" differ as raw first cells, so both rows reach
    // the loader.
    const ParsedTable table = D2TableMgr::LoadTableByText("units", "x\nUnitsID\tPart\nabc\tK\n\tM\n", 2, 3);
    D2TableMgr::LoadByTable(RefUnits::cacheMap, table);
    ASSERT_EQ(RefUnits::cacheMap.size(), 1u); // both rows land on key 0; the later one replaces
    EXPECT_EQ(RefUnits::cacheMap.Find(0)->Part, "M");
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(D2TableMgrTest, MissingResourceGivesAnEmptyTable) {
    // A null resource, which is what a failed load hands over, gives an empty table and is not
    // dereferenced.
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
    const TextResource resource{"units", kUnits};
    EXPECT_EQ(D2TableMgr::LoadTable(&resource, 2, 3).size(), 3u);
}

TEST(D2TableMgrNames, TableNameIsTheTypeNameWithoutRefInLowerCase) {
    // The result is the name by which a row type's table is looked up and logged: the leading
    // "Ref" is cut off and the rest put in lower case, without separators between the words.
    EXPECT_EQ(D2TableMgr::TableNameOf("RefRewardTime"), "rewardtime");
    EXPECT_EQ(D2TableMgr::TableNameOf("RefTipGift"), "tipgift");
}
