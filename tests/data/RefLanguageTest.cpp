// Text lookups: the current language's column, line breaks, the key as the fallback, and arguments.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "data/RefDataMgr.h"
#include "data/RefLanguage.h"
#include "platform/log/Log.h"

namespace {

// Loads the small tables once per test. The capture ends with SetUp, so the loading lines do not
// appear in a test's own log. The language is not chosen here: each test sets curLang before it
// looks up a text.
class RefLanguageTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        UseTables("small");
        LogCapture quiet;
        RefDataMgr::Instance().InitBasic();
    }
};

} // namespace

TEST_F(RefLanguageTest, EachLanguageCodeReadsItsColumn) {
    // Codes 40, 6 and 41 all give Chinese text. A code without a column, such as 99 or -1, reads
    // the English text, the same as code 10.
    const std::vector<std::pair<int, std::string>> cases = {
        {10, "Collect"},  {40, "收集"},      {6, "收集"},       {41, "收集"},     {15, "Einsammeln"},
        {34, "Recoger"},  {14, "Collecter"}, {20, "Kumpulkan"}, {21, "Raccogli"}, {22, "回収"},
        {23, "수집"},     {28, "Coletar"},   {30, "Собрать"},   {36, "เก็บ"},      {37, "Topla"},
        {39, "Thu thập"}, {99, "Collect"},   {-1, "Collect"}};
    for (const auto& [code, text] : cases) {
        // The code is read at each lookup, so changing the language takes effect at once and needs
        // no reload of the table.
        SettingsMgr::curLang = code;
        EXPECT_EQ(RefLanguage::GetValue("Collect"), text) << code;
    }
}

TEST_F(RefLanguageTest, FallsBackToTheKeyAndTurnsBackslashNIntoLineBreaks) {
    LogCapture logs;
    SettingsMgr::curLang = 15;
    EXPECT_EQ(RefLanguage::GetValue(""), "");
    // The table holds a backslash and an n as two characters, and the parser leaves them so; the
    // line break is made only in the lookup.
    EXPECT_EQ(RefLanguage::GetValue("Two lines"), "Zeile eins\nZeile zwei");
    EXPECT_EQ(RefLanguage::GetValue("Untranslated"), "Untranslated"); // in the table, no translation
    EXPECT_EQ(RefLanguage::GetValue("Not in the table"), "Not in the table");
    SettingsMgr::curLang = 34;
    EXPECT_EQ(RefLanguage::GetValue("Two lines"), "Two lines"); // empty Spanish cell
    SettingsMgr::curLang = 40;
    EXPECT_EQ(RefLanguage::GetValue("Two lines"), "第一行\n第二行");
    // Falling back to the key is silent, both for an absent key and for an empty cell.
    EXPECT_EQ(logs.Entries().size(), 0u);
}

TEST_F(RefLanguageTest, GetValueParamFillsPlaceholders) {
    SettingsMgr::curLang = 15;
    // The pattern itself is the key: it is translated first, and the arguments are filled into the
    // translation.
    EXPECT_EQ(RefLanguage::GetValueParam("Level {0}", {"7"}), "Stufe 7");
    EXPECT_EQ(RefLanguage::GetValueParam("Level {0}", {}), "Stufe {0}");
    // The number in the braces picks the argument, so a translation may use them in another order.
    EXPECT_EQ(RefLanguage::GetValueParam("{1} of {0}", {"a", "b"}), "b of a");
}

TEST(RefLanguageFormat, CompositeFormatting) {
    const std::vector<std::string> args = {"x", "yy"};
    // Doubled braces stand for a single literal one. The number after a comma is a width: 4 puts
    // "yy" to the right of four characters, -4 to the left. A format such as N2 has no effect on
    // an argument that is text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{0}{1}{0}", "xyyx"},
        {"{{0}} {0}", "{0} x"},
        {"[{1,4}] [{1,-4}] [{0:N2}]", "[  yy] [yy  ] [x]"},
        {"no braces", "no braces"},
    };
    for (const auto& [pattern, expected] : cases) {
        LogCapture logs;
        EXPECT_EQ(RefLanguage::FormatArgs(pattern, args), expected) << pattern;
        EXPECT_EQ(logs.Count(LogLevel::Warning), 0u) << pattern;
    }
    // Too few arguments, or a broken placeholder, keep the text readable and say what was missing.
    for (const auto& [pattern, expected] : std::vector<std::pair<std::string, std::string>>{
             {"{0} and {2}", "x and {2}"}, {"{a} {0", "{a} {0"}}) {
        // A placeholder that cannot be filled stays as written while the others are still
        // replaced: "{0} and {2}" with two arguments becomes "x and {2}". At least one warning is
        // asked for, not an exact number.
        LogCapture logs;
        EXPECT_EQ(RefLanguage::FormatArgs(pattern, args), expected) << pattern;
        EXPECT_GE(logs.Count(LogLevel::Warning), 1u) << pattern;
    }
    LogCapture logs;
    // Called only for its warning, which must name both the placeholder and the whole pattern.
    RefLanguage::FormatArgs("{0} and {2}", args);
    EXPECT_TRUE(logs.Has(LogLevel::Warning, "GetValueParam: no argument for \"{2}\" in \"{0} and {2}\""));
}
