// The language check: every key that the code, the window layouts and the tables hand to the text
// lookups has a row in the language table with a text in each of the fourteen translation columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/RefAction.h"
#include "data/RefDataMgr.h"
#include "data/RefLanguage.h"
#include "data/RefShop.h"
#include "data/RefTipGift.h"
#include "data/RefWorld.h"
#include "langkeys/LangKeyCollector.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

struct Found {
    std::string key;
    int line = 0;
    bool partial = false;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << "{\"" << f.key << "\" line " << f.line << (f.partial ? " partial" : "") << "}";
}

std::vector<Found> Scan(const std::string& code) {
    std::vector<Found> out;
    for (const LangKeyUse& use : CollectSourceKeys(code, "x.cpp", GameLangKeyCalls())) {
        const std::string line = use.where.substr(use.where.rfind(':') + 1);
        out.push_back({use.key, std::stoi(line), use.partial});
    }
    return out;
}

struct SourceCase {
    const char* what;
    std::string code;
    std::vector<Found> keys;
};

TEST(LangKeyCollector, FindsTheKeysOfEveryLookupFormAndNothingElse) {
    const SourceCase cases[] = {
        {"a bound text", R"(lang->SetData("On");)", {{"On", 1}}},
        {"both branches of a choice", R"(lang->SetData(on ? "On" : "Off");)", {{"On", 1}, {"Off", 1}}},
        {"Util::SetText takes its key second; Text::SetText shows text as it is",
         R"(Util::SetText(txt, "Shop"); txt->SetText("+" + Money(x) + "/s"); Other::SetText(a, "No");)",
         {{"Shop", 1}}},
        {"a key with arguments",
         R"(RefLanguage::GetValueParam("Get {0} Cash!", {ACNum(v), "x"});)",
         {{"Get {0} Cash!", 1}}},
        {"two keys of a two-line text",
         R"(proxy->SubData("Investors invest!", "Income X2 For 5 Min!");)",
         {{"Investors invest!", 1}, {"Income X2 For 5 Min!", 1}}},
        {"a helper whose key is its second argument",
         R"(SetLocalised(txtProfit, "Profit x {0}", {std::to_string(4)});)",
         {{"Profit x {0}", 1}}},
        {"notices",
         "KXMsgTipWindow::ShowTip(\"No Ad Ready!\");\nEconomyHooks::showTip(\"Not much diamonds\");",
         {{"No Ad Ready!", 1}, {"Not much diamonds", 2}}},
        {"comments are not code",
         "// ShowTip(\"Commented\");\n/* GetValue(\"Block\")\n */ ShowTip(\"Real\");",
         {{"Real", 3}}},
        {"adjacent literals join, at the line of the first",
         "\nShowTip(\n    \"Your studio kept \"\n    \"filming\");",
         {{"Your studio kept filming", 3}}},
        {"escapes", R"(ShowTip("Say \"hi\"\n");)", {{"Say \"hi\"\n", 1}}},
        {"a raw string, a quote character and a digit separator do not derail the scan",
         "auto j = R\"js({\"call\": \"GetValue(\\\"x\\\")\"})js\";\nchar q = '\"'; int n = "
         "1'000;\nShowTip(\"After\");",
         {{"After", 3}}},
        {"a key inside another key call is found once",
         R"(ShowTip(RefLanguage::GetValue("Inner"));)",
         {{"Inner", 1}}},
        {"a literal joined with run-time text is a piece of a key",
         R"(RefLanguage::GetValue("Lv" + std::to_string(n)); GetValue(prefix + "Tail");)",
         {{"Lv", 1, true}, {"Tail", 1, true}}},
        {"declarations and keys held in variables give nothing",
         "void LangProxy::SetData(std::string_view key, std::vector<std::string> args = {});\n"
         "lang->SetData(row->Title); view->SetData(code, name, [](int) {});",
         {}},
    };
    for (const SourceCase& c : cases)
        EXPECT_EQ(Scan(c.code), c.keys) << c.what;
}

TEST(LangKeyCollector, TemplateKeysComeFromTheBaseKeyOrTheTypedTextThroughNestedTemplates) {
    const std::map<std::string, nlohmann::json> library = {
        {"Prefab/Label", nlohmann::json::parse(R"({ "name": "Label",
            "components": [ { "type": "Text", "text": "From the label" } ] })")},
        {"Prefab/Loop",
         nlohmann::json::parse(R"({ "name": "Loop", "children": [ { "template": "Prefab/Loop" } ] })")},
    };
    const TemplateLoader load = [&](std::string_view path) -> std::optional<nlohmann::json> {
        const auto it = library.find(std::string(path));
        if (it == library.end()) return std::nullopt;
        return it->second;
    };
    const nlohmann::json window = nlohmann::json::parse(R"({ "name": "Win_X", "children": [
        { "name": "title", "components": [ { "type": "Text", "text": "Hello" }, { "type": "LangProxy" } ] },
        { "name": "bound", "components": [ { "type": "Text", "text": "typed" }, { "type": "LangProxy", "baseKey": "Bound" } ] },
        { "name": "filled", "components": [ { "type": "Text", "text": "" }, { "type": "LangProxy" } ] },
        { "name": "brand", "components": [ { "type": "Text", "text": "Reelstack" } ] },
        { "template": "Prefab/Label", "name": "label", "components": [ { "type": "LangProxy" } ] },
        { "template": "Prefab/Gone" },
        { "template": "Prefab/Loop" } ] })");

    const TemplateKeys found = CollectTemplateKeys(window, "ui/Win_X.json", load);

    std::vector<std::pair<std::string, std::string>> keys;
    for (const LangKeyUse& use : found.keys)
        keys.emplace_back(use.key, use.where);
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, std::string>>{
                        {"Hello", "ui/Win_X.json Win_X/title"},
                        {"Bound", "ui/Win_X.json Win_X/bound"},
                        {"From the label", "ui/Win_X.json Win_X/label"},
                    }));
    EXPECT_EQ(found.errors, (std::vector<std::string>{"ui/Win_X.json: unknown template Prefab/Gone",
                                                      "ui/Win_X.json: template Prefab/Loop nests too deep"}));
}

// Keys the code builds at run time from parts, so that no literal names them whole. Each entry says
// which piece of code builds it; the check below fails on a joined literal that is not explained here.
struct BuiltKey {
    const char* key;
    const char* builtBy;
};
const std::vector<BuiltKey> kBuiltAtRunTime = {
    // None yet: every key the code uses is written out whole at its call.
};
// Literals that the scan sees joined with run-time text, by "file: piece"; each is covered by the
// keys it builds in kBuiltAtRunTime.
const std::set<std::string> kExplainedPieces = {};

// The real tables, loaded from the asset folder; emptied again afterwards.
class ShippedLanguageKeys : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = Resources::Root();
        m_generated = Resources::GeneratedRoot();
        Resources::SetRoot(REELSTACK_ASSET_DIR);
        Resources::SetGeneratedRoot({});
        RefDataMgr::ClearAll();
        LogCapture quiet;
        RefDataMgr::Instance().InitBasic();
    }
    void TearDown() override {
        RefDataMgr::ClearAll();
        Resources::SetRoot(m_root);
        Resources::SetGeneratedRoot(m_generated);
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_generated;
};

// The translation columns a row lacks ("" when it has them all).
std::string EmptyColumns(const RefLanguage& row) {
    const std::pair<const char*, const std::string*> columns[] = {
        {"CN", &row.CN}, {"DE", &row.DE}, {"ES", &row.ES}, {"FR", &row.FR},       {"ID", &row.ID},
        {"IT", &row.IT}, {"JA", &row.JA}, {"KO", &row.KO}, {"PT", &row.PT},       {"RU", &row.RU},
        {"TH", &row.TH}, {"TR", &row.TR}, {"VI", &row.VI}, {"ZH_TW", &row.ZH_TW},
    };
    std::string empty;
    for (const auto& [name, text] : columns) {
        if (text->empty()) empty += (empty.empty() ? "" : " ") + std::string(name);
    }
    return empty;
}

TEST_F(ShippedLanguageKeys, EveryKeyInUseHasARowWithAllFourteenTranslations) {
    const std::filesystem::path source = REELSTACK_SOURCE_DIR;
    const std::string_view engine[] = {"platform"}; // the engine layer never calls the game's lookups
    std::vector<LangKeyUse> uses = CollectSourceTree(source / "src", source, GameLangKeyCalls(), engine);
    const TemplateKeys layouts = CollectTemplateTree(REELSTACK_ASSET_DIR);
    for (const std::string& error : layouts.errors)
        ADD_FAILURE() << error;

    // A scan that reads the wrong folder finds nothing and passes: make sure it saw known keys.
    const auto has = [](const std::vector<LangKeyUse>& list, std::string_view key) {
        return std::any_of(list.begin(), list.end(), [&](const LangKeyUse& u) { return u.key == key; });
    };
    ASSERT_TRUE(has(uses, "No Ad Ready!")) << "the source scan found no keys under " << source / "src";
    ASSERT_TRUE(has(layouts.keys, "Loading..."))
        << "the layout scan found no keys under " << REELSTACK_ASSET_DIR;
    uses.insert(uses.end(), layouts.keys.begin(), layouts.keys.end());

    // Text keys of the tables that windows show (floor Desc is a scenery tag, never shown).
    for (const auto& [id, action] : RefAction::cacheMap) {
        uses.push_back({action.Title, "refdata/action " + std::to_string(id) + " Title"});
        uses.push_back({action.Desc, "refdata/action " + std::to_string(id) + " Desc"});
    }
    for (const auto& [id, item] : RefShop::cacheMap)
        uses.push_back({item.Desc, "refdata/shop " + std::to_string(id) + " Desc"});
    for (const auto& [id, tip] : RefTipGift::cacheMap)
        uses.push_back({tip.Desc, "refdata/tipgift " + std::to_string(id) + " Desc"});
    for (const auto& [id, world] : RefWorld::cacheMap) {
        uses.push_back({world.WorldName, "refdata/world " + std::to_string(id) + " WorldName"});
        uses.push_back({world.Desc, "refdata/world " + std::to_string(id) + " Desc"});
    }
    for (const BuiltKey& built : kBuiltAtRunTime)
        uses.push_back({built.key, built.builtBy});

    // key -> what is wrong with it and every place it comes from
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> problems;
    for (const LangKeyUse& use : uses) {
        if (use.partial) {
            const std::string where = use.where.substr(0, use.where.rfind(':'));
            EXPECT_TRUE(kExplainedPieces.count(where + ": " + use.key))
                << use.where << ": \"" << use.key
                << "\" is joined with run-time text; list the keys it builds in "
                << "kBuiltAtRunTime and the piece in kExplainedPieces";
            continue;
        }
        // "" looks up "" by design; a text without a letter ("0", "+{0}") reads the same in every
        // language, so a number typed into a layout as a placeholder needs no row.
        const bool hasLetter = std::any_of(use.key.begin(), use.key.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
        });
        if (!hasLetter) continue;
        const RefLanguage* row = RefLanguage::cacheMap.Find(use.key);
        const std::string wrong = row == nullptr ? "no row" : EmptyColumns(*row);
        if (wrong.empty()) continue;
        auto& entry = problems[use.key];
        entry.first = row == nullptr ? wrong : "no text in " + wrong;
        entry.second.push_back(use.where);
    }
    std::ostringstream report;
    for (const auto& [key, problem] : problems) {
        report << "\n  \"" << key << "\" (" << problem.first << ") from:";
        for (const std::string& where : problem.second)
            report << "\n      " << where;
    }
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " keys lack texts in assets/refdata/language.txt:" << report.str();
}

} // namespace
