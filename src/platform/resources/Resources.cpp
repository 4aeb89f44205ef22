// Resource lookup under the asset root; paths from data can never reach outside it.
#include "platform/resources/Resources.h"

#include <fstream>
#include <sstream>

namespace {

// Turns resource names into files under two replaceable roots and reads them. Find checks the name
// with IsSafePath, then tries each extension under Root before moving on to GeneratedRoot;
// LoadText passes its hit to ReadFile. The roots live in function statics, set on first use, and a
// change affects only later lookups.
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = REELSTACK_ASSET_DIR;
    return root;
}

std::filesystem::path& GeneratedSlot() {
    static std::filesystem::path root = REELSTACK_GENERATED_ASSET_DIR;
    return root;
}

} // namespace

namespace Resources {

void SetRoot(const std::filesystem::path& root) {
    RootSlot() = root;
}

const std::filesystem::path& Root() {
    return RootSlot();
}

void SetGeneratedRoot(const std::filesystem::path& root) {
    GeneratedSlot() = root;
}

const std::filesystem::path& GeneratedRoot() {
    return GeneratedSlot();
}

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Whole pieces are compared, so "a/../b" fails at its second piece while "a..b" passes. With
    // no slash left, end is path.size() and start moves past it, ending the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view piece = path.substr(start, end - start);
        if (piece == ".." || piece == ".") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<std::string_view> exts) {
    if (!IsSafePath(path)) return std::nullopt;
    for (const std::filesystem::path* root : {&Root(), &GeneratedRoot()}) {
        if (root->empty()) continue;
        for (std::string_view ext : exts) {
            std::filesystem::path candidate = *root / (std::string(path) + std::string(ext));
            std::error_code ec;
            // The error_code overload does not throw; an unreadable candidate counts as absent and
            // the search goes on.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

// Null means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

std::optional<std::string> LoadText(std::string_view path) {
    // "a" tries a.txt, a.json, then a itself, all in the first root before the second.
    auto file = Find(path, {".txt", ".json", ""});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

} // namespace Resources
