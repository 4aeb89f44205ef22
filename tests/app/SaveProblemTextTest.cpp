// What the player is told after a save problem: one true text per case, in every language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

// The language table's rows by key: the fourteen translations after the English key.
std::map<std::string, std::vector<std::string>> LanguageRows() {
    std::ifstream in(std::string(REELSTACK_ASSET_DIR) + "/refdata/language.txt");
    std::map<std::string, std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cut(line);
        for (std::string cell; std::getline(cut, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() > 1) rows[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
    }
    return rows;
}

} // namespace

TEST(SaveProblemText, EachCaseHasItsOwnTextTranslatedIntoEveryLanguage) {
    using P = PrefStore::Problems;
    const std::vector<std::pair<const char*, P>> cases = {
        {"store kept aside", P{true, false, false, false}},
        {"journal kept aside", P{false, true, false, false}},
        {"read-only", P{false, false, true, false}},
        {"memory only", P{false, false, false, true}},
    };
    EXPECT_EQ(GameApp::SaveProblemText(P{}), "");
    const auto rows = LanguageRows();
    std::set<std::string> texts;
    for (const auto& [name, problems] : cases) {
        SCOPED_TRACE(name);
        const std::string text = GameApp::SaveProblemText(problems);
        ASSERT_FALSE(text.empty());
        texts.insert(text);
        const auto row = rows.find(text);
        ASSERT_NE(row, rows.end()) << text;
        ASSERT_EQ(row->second.size(), 14u);
        for (const std::string& translation : row->second)
            EXPECT_FALSE(translation.empty());
    }
    EXPECT_EQ(texts.size(), cases.size());
    // Nothing kept aside is never told as a saved game kept aside.
    EXPECT_EQ(GameApp::SaveProblemText(P{false, true, false, false}).find("new one started"),
              std::string::npos);
    EXPECT_EQ(GameApp::SaveProblemText(P{false, false, true, false}).find("kept aside"), std::string::npos);
}
