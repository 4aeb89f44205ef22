// Resources by path under assets/: "refdata/floor", "ui/Win_MainWindow", "Atlas/Common/coin_34".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Resources {

// The folder that holds every shipped resource; the launcher may point it elsewhere.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();
// Resources made at build time (pictures rendered from art/) live in a second folder, searched after the
// root.
void SetGeneratedRoot(const std::filesystem::path& root);
const std::filesystem::path& GeneratedRoot();

// A resource path is relative, uses '/', and never leaves the root (no "..", no absolute paths).
bool IsSafePath(std::string_view path);

// Finds "path" + one of the extensions, tried in order (an empty extension means the path as given).
std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<std::string_view> exts);

// The text of a resource: tables are .txt, templates and materials .json. Nothing when missing.
std::optional<std::string> LoadText(std::string_view path);

// Any file's bytes, for callers that already hold a full path.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

} // namespace Resources
