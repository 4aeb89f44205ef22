// LangKeyCollector: finds the text keys that the game's code and window layouts hand to the language lookups.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One place a key is used.
struct LangKeyUse {
    std::string key;
    std::string
        where; // "src/ui/ResetFloorWindow.cpp:58" or "ui/Win_RateWindow.json Win_RateWindow/Root/bg/txtTitle"
    bool partial = false; // a literal joined with run-time text ("Lv" + n): a piece of a key, not a key
};

// A call that takes text keys: the function's name, the arguments (from 0) that are keys, and, when
// the name alone is too common, the class it must be called through ("Util" for Util::SetText, so
// that Text::SetText, which takes shown text, is left out).
struct LangKeyCall {
    std::string_view name;
    std::vector<int> keyArgs;
    std::string_view qualifier = {};
};

// The game's text lookups and the helpers that pass a key straight on to them.
std::span<const LangKeyCall> GameLangKeyCalls();

// Keys in one C++ source text: every string literal in a key argument of one of the calls, both
// branches of a ?: included. Comments are skipped; adjacent literals join as the compiler joins them.
std::vector<LangKeyUse> CollectSourceKeys(std::string_view text, std::string_view file,
                                          std::span<const LangKeyCall> calls);

// Every .cpp, .h and .inl file under dir (sorted, recursive), named relative to base. Folders in
// `skip` (relative to dir) are left out: the engine layer never calls the game's lookups.
std::vector<LangKeyUse> CollectSourceTree(const std::filesystem::path& dir, const std::filesystem::path& base,
                                          std::span<const LangKeyCall> calls,
                                          std::span<const std::string_view> skip = {});

struct TemplateKeys {
    std::vector<LangKeyUse> keys;
    std::vector<std::string> errors; // unreadable files, unknown nested templates
};

// Loads a nested template by its path under assets/ ("Prefab/Char/Customer"); nothing when absent.
using TemplateLoader = std::function<std::optional<nlohmann::json>(std::string_view path)>;

// Keys of one template: the baseKey of each LangProxy or, when it has none, the text typed into the
// Text on the same object (what LangProxy takes as its key when created). An empty text is filled
// in at run time and is no key. A child naming a template is expanded as the template loader does:
// the referenced tree with the keys beside "template" laid over it.
TemplateKeys CollectTemplateKeys(const nlohmann::json& root, std::string_view file,
                                 const TemplateLoader& load);

// Every .json file under assetsDir/ui and assetsDir/Prefab (recursive, sorted).
TemplateKeys CollectTemplateTree(const std::filesystem::path& assetsDir);
