// Reads C++ sources as tokens and templates as JSON to list the language keys they use.
#include "langkeys/LangKeyCollector.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

// The lookups themselves, the calls that bind a key to a text element, the notices that show one,
// and the small helpers in the windows that hand a key straight on to a LangProxy.
const LangKeyCall kGameCalls[] = {
    {"GetValue", {0}},
    {"GetValueParam", {0}},
    {"SetText", {1}, "Util"},
    {"SetData", {0}},
    {"SubData", {0, 1}},
    {"ShowTip", {0}},
    // EconomyHooks::showTip, pointed at MsgTipWindow::ShowTip
    {"showTip", {0}},
    // ResetFloorWindow's LangProxy helper
    {"SetLocalised", {1}},
};

// No kind exists for what the lexer drops, so two literals with only a comment between them end up
// as neighbours in the token list and join into one key.
enum class TokKind { Ident, String, Punct };

struct Token {
    TokKind kind = TokKind::Punct;
    std::string text; // identifier, punctuation, or the literal's decoded value
    // For a literal, the line of its opening quote, even if a raw string runs on over several
    // lines.
    int line = 0;
};

bool IsIdentStart(char c) {
    // The cast matters because isalpha is undefined for negative values, and a byte of UTF-8 text
    // can be negative where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The spellings that may stand directly before an opening quote. Those ending in R announce a raw
// literal, which Run tells from the last letter alone.
bool IsStringPrefix(std::string_view id) {
    return id == "R" || id == "u8" || id == "u" || id == "U" || id == "L" || id == "u8R" || id == "uR" ||
           id == "UR" || id == "LR";
}

// Splits C++ text into identifiers, string literals and punctuation; comments, numbers and
// character literals are dropped. Good enough for finding calls, not a compiler.
class Lexer {
public:
    // Keeps a view of the text without copying it, so the text must outlive the lexer. The tokens
    // own their strings and may outlive both.
    explicit Lexer(std::string_view text) : m_text(text) {}

    // One pass from the first character to the last, in which the order of the branches matters:
    // comments are tested before punctuation, or their slashes would become tokens, and
    // identifiers before quotes, so that a prefix is joined to its literal.
    std::vector<Token> Run() {
        std::vector<Token> out;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            // Tested before isspace, which accepts a newline too and would pass over it without
            // counting the line.
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                ++m_pos;
            } else if (StartsWith("//")) {
                // Stops on the newline rather than after it, which leaves it for the main loop to
                // count.
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            } else if (StartsWith("/*")) {
                SkipBlockComment();
            } else if (IsIdentStart(c)) {
                const std::size_t start = m_pos;
                while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
                    ++m_pos;
                std::string_view id = m_text.substr(start, m_pos - start);
                // The quote must follow at once: L"abc" becomes one String token with the value
                // abc, while an L standing elsewhere stays an identifier.
                if (m_pos < m_text.size() && m_text[m_pos] == '"' && IsStringPrefix(id)) {
                    // Taken before the literal is read, since RawString moves m_line past the
                    // newlines inside it.
                    const int line = m_line;
                    std::string value = id.back() == 'R' ? RawString() : String();
                    out.push_back({TokKind::String, std::move(value), line});
                } else {
                    out.push_back({TokKind::Ident, std::string(id), m_line});
                }
            } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                SkipNumber();
            } else if (c == '"') {
                const int line = m_line;
                std::string value = String();
                out.push_back({TokKind::String, std::move(value), line});
            } else if (c == '\'') {
                SkipChar();
            } else if (StartsWith("::")) {
                // Kept as one token so that the qualifier check in CollectSourceKeys finds the
                // class name exactly two tokens before the method name.
                out.push_back({TokKind::Punct, "::", m_line});
                m_pos += 2;
            } else {
                // Other operators fall apart into single characters, so -> arrives as - and then
                // >.
                out.push_back({TokKind::Punct, std::string(1, c), m_line});
                ++m_pos;
            }
        }
        return out;
    }

private:
    // Near the end of the text substr returns a shorter piece, which compares unequal. It throws
    // if m_pos is past the end, so callers check the position first.
    bool StartsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }

    void SkipBlockComment() {
        m_pos += 2;
        while (m_pos < m_text.size() && !StartsWith("*/")) {
            if (m_text[m_pos] == '\n') ++m_line;
            ++m_pos;
        }
        // An unclosed comment has no two closing characters to step over; the min holds the
        // position at the end of the text.
        m_pos = std::min(m_text.size(), m_pos + 2);
    }

    void SkipNumber() {
        // Digit separators (1'000) must not open a character literal.
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            // Suffixes, hex digits and the decimal point go with the number: 0x1F and 1.5f are
            // each passed over whole.
            if (IsIdentChar(c) || c == '.') {
                ++m_pos;
            } else if (c == '\'' && m_pos + 1 < m_text.size() && IsIdentChar(m_text[m_pos + 1])) {
                ++m_pos;
            } else {
                break;
            }
        }
    }

    void SkipChar() {
        ++m_pos;
        // Stopping at a newline keeps a lone apostrophe, as in the text of an #error line, from
        // swallowing the code on the lines below.
        while (m_pos < m_text.size() && m_text[m_pos] != '\'' && m_text[m_pos] != '\n') {
            // Skips the escaped character along with its backslash; otherwise the middle quote of
            // '\'' would end the literal early.
            if (m_text[m_pos] == '\\') ++m_pos;
            ++m_pos;
        }
        if (m_pos < m_text.size()) ++m_pos;
    }

    // An ordinary literal from its opening quote, with the common escapes decoded.
    std::string String() {
        std::string value;
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"' && m_text[m_pos] != '\n') {
            char c = m_text[m_pos++];
            if (c == '\\' && m_pos < m_text.size()) {
                const char e = m_text[m_pos++];
                switch (e) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case '0':
                    c = '\0';
                    break;
                case '\\':
                case '"':
                case '\'':
                case '?':
                    c = e;
                    break;
                default:
                    // An escape not listed above keeps its backslash: \x41 stays those four
                    // characters instead of becoming A.
                    value += '\\';
                    c = e;
                    break;
                }
            }
            value += c;
        }
        if (m_pos < m_text.size()) ++m_pos;
        return value;
    }

    // R"delim( ... )delim" from its opening quote.
    std::string RawString() {
        ++m_pos;
        // Whatever stands between the quote and the first parenthesis is the delimiter, often
        // empty. With no parenthesis at all, the rest of the text is consumed and the value is
        // empty.
        const std::size_t open = m_text.find('(', m_pos);
        if (open == std::string_view::npos) {
            m_pos = m_text.size();
            return {};
        }
        // With the delimiter x the literal ends only at )x", so a plain )" inside it stays part of
        // the value.
        const std::string close = ")" + std::string(m_text.substr(m_pos, open - m_pos)) + "\"";
        const std::size_t end = m_text.find(close, open + 1);
        // Without a closing mark the value runs to the end of the text.
        const std::size_t stop = end == std::string_view::npos ? m_text.size() : end;
        std::string value(m_text.substr(open + 1, stop - open - 1));
        // The jump to the closing mark bypasses the newline branch of Run, so the lines inside are
        // counted here to keep later tokens on their right lines.
        m_line += static_cast<int>(std::count(value.begin(), value.end(), '\n'));
        m_pos = end == std::string_view::npos ? m_text.size() : end + close.size();
        return value;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

// The kind is compared as well as the text, because a literal "(" or "+" has the same text as the
// punctuation.
bool IsPunct(const Token& t, std::string_view p) {
    return t.kind == TokKind::Punct && t.text == p;
}

// The keys in the tokens of one argument: runs of adjacent literals; a run next to a + is a piece.
void TakeLiterals(std::span<const Token> arg, std::string_view file, std::vector<LangKeyUse>& out) {
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i].kind != TokKind::String) continue;
        std::string key;
        const std::size_t first = i;
        // Adjacent literals are joined as the compiler joins them: "a" "b" + x gives the key ab,
        // marked as a piece because a + follows. A choice such as c ? "a" : "b" gives two separate
        // whole keys.
        while (i < arg.size() && arg[i].kind == TokKind::String)
            key += arg[i++].text;
        const bool before = first > 0 && IsPunct(arg[first - 1], "+");
        const bool after = i < arg.size() && IsPunct(arg[i], "+");
        out.push_back(
            {std::move(key), std::string(file) + ":" + std::to_string(arg[first].line), before || after});
        // The inner loop already stands on the token after the run, and the outer loop steps once
        // more; without this step back that token would be missed. At least one literal was taken,
        // so i can't drop below zero.
        --i;
    }
}

// Sets ok to whether the file could be opened, which tells an empty file (true) from a missing one
// (false); the text is empty in both cases.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir,
                                              std::initializer_list<std::string_view> extensions) {
    std::vector<std::filesystem::path> files;
    // Passing an error code makes the filesystem calls report failure without throwing. A missing
    // folder gives an empty list, and a failure to advance ends the walk with the files found so
    // far.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the results come out in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Template expansion and the walk over one tree.
class TemplateWalk {
public:
    // Holds only a view and references, so all three arguments must live as long as the walk does.
    TemplateWalk(std::string_view file, const TemplateLoader& load, TemplateKeys& out)
        : m_file(file), m_load(load), m_out(out) {}

    void Walk(const nlohmann::json& node, const std::string& parent, int depth) {
        if (!node.is_object()) return;
        // Expansion comes first, since the name, the components and the children may all come from
        // the template.
        const nlohmann::json tree = Expand(node, depth);
        const std::string name =
            tree.contains("name") && tree["name"].is_string() ? tree["name"].get<std::string>() : "";
        const std::string path = parent.empty() ? name : parent + "/" + name;
        TakeKeys(tree, path);
        // Children that came out of a template count one level deeper, so a template that holds
        // itself stops at kMaxDepth instead of recursing for ever.
        const int childDepth = node.contains("template") ? depth + 1 : depth;
        if (tree.contains("children") && tree["children"].is_array()) {
            for (const nlohmann::json& child : tree["children"])
                Walk(child, path, childDepth);
        }
    }

private:
    // Counts templates within templates only. Plain children keep their parent's depth, so an
    // ordinary tree may be nested deeper than this.
    static constexpr int kMaxDepth = 16;

    // A child naming a template: that tree, with the keys beside "template" laid over it (transform
    // fields replace, components and children are added), as the loader builds it.
    nlohmann::json Expand(const nlohmann::json& node, int depth) {
        if (!node.contains("template") || !node["template"].is_string()) return node;
        const std::string ref = node["template"].get<std::string>();
        if (depth >= kMaxDepth) {
            m_out.errors.push_back(std::string(m_file) + ": template " + ref + " nests too deep");
            return node;
        }
        // An empty loader is treated like one that finds nothing, so the reference is reported as
        // unknown.
        std::optional<nlohmann::json> loaded = m_load ? m_load(ref) : std::nullopt;
        if (!loaded || !loaded->is_object()) {
            m_out.errors.push_back(std::string(m_file) + ": unknown template " + ref);
            // The node's own components and children are still walked, so its keys are listed
            // although the template is absent.
            nlohmann::json bare = node;
            bare.erase("template");
            return bare;
        }
        // The template's own template is resolved first and this node is laid on top afterwards,
        // so where several levels set the same field the outermost one wins.
        nlohmann::json tree = Expand(*loaded, depth + 1);
        for (const auto& [key, value] : node.items()) {
            if (key == "template") continue;
            if ((key == "components" || key == "children") && value.is_array()) {
                // Indexing a missing key creates a null, which is turned into an array before
                // anything is added.
                if (!tree[key].is_array()) tree[key] = nlohmann::json::array();
                for (const nlohmann::json& v : value)
                    tree[key].push_back(v);
            } else if (key == "transform" && value.is_object() && tree[key].is_object()) {
                for (const auto& [field, v] : value.items())
                    tree[key][field] = v;
            } else {
                // Also reached by a transform the template lacks. A name given here replaces the
                // template's, and so shows up in the reported path.
                tree[key] = value;
            }
        }
        return tree;
    }

    void TakeKeys(const nlohmann::json& node, const std::string& path) {
        if (!node.contains("components") || !node["components"].is_array()) return;
        const nlohmann::json& components = node["components"];
        // Found in a pass of its own because the Text may stand after the LangProxy that falls
        // back on it.
        std::string typed;
        for (const nlohmann::json& c : components) {
            // is_object must come first, as value() throws on anything that isn't an object.
            if (c.is_object() && c.value("type", "") == "Text" && c.contains("text") &&
                c["text"].is_string()) {
                // The last Text wins. Expand adds a node's components after the template's, so
                // text typed at the place of use overrides the template's.
                typed = c["text"].get<std::string>();
            }
        }
        for (const nlohmann::json& c : components) {
            if (!c.is_object() || c.value("type", "") != "LangProxy") continue;
            std::string key =
                c.contains("baseKey") && c["baseKey"].is_string() ? c["baseKey"].get<std::string>() : "";
            // A LangProxy without a base key uses the typed text as its key; if that is empty too,
            // nothing is recorded.
            if (key.empty()) key = typed;
            if (!key.empty()) m_out.keys.push_back({std::move(key), std::string(m_file) + " " + path, false});
        }
    }

    std::string_view m_file;
    const TemplateLoader& m_load;
    TemplateKeys& m_out;
};

} // namespace

std::span<const LangKeyCall> GameLangKeyCalls() {
    return kGameCalls;
}

std::vector<LangKeyUse> CollectSourceKeys(std::string_view text, std::string_view file,
                                          std::span<const LangKeyCall> calls) {
    const std::vector<Token> tokens = Lexer(text).Run();
    std::vector<LangKeyUse> found;
    // Moves on by one token even after a match, so calls nested in the arguments are examined in
    // their turn. Writing i + 1 on the left avoids the wrap of size() - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != TokKind::Ident || !IsPunct(tokens[i + 1], "(")) continue;
        // Takes the first entry with the name, so a second entry that differs only in its
        // qualifier would never be tried.
        const auto call = std::find_if(calls.begin(), calls.end(),
                                       [&](const LangKeyCall& c) { return c.name == tokens[i].text; });
        if (call == calls.end()) continue;
        if (!call->qualifier.empty()) {
            // Util::SetText( passes, label.SetText( doesn't. Entries without a qualifier match
            // however the call is written.
            const bool qualified = i >= 2 && IsPunct(tokens[i - 1], "::") &&
                                   tokens[i - 2].kind == TokKind::Ident &&
                                   tokens[i - 2].text == call->qualifier;
            if (!qualified) continue;
        }
        // The arguments: split at commas outside any bracket, up to the closing parenthesis.
        std::vector<std::pair<std::size_t, std::size_t>> args;
        // The name is at i and its parenthesis at i + 1. For SubData("a", f("b", x)) the arguments
        // become the ranges i + 2 to i + 3 and i + 4 to i + 10, ends excluded; the comma inside f
        // is at depth 1 and doesn't split.
        std::size_t start = i + 2;
        int depth = 0;
        std::size_t j = i + 2;
        for (; j < tokens.size(); ++j) {
            const Token& t = tokens[j];
            if (t.kind != TokKind::Punct) continue;
            if (t.text == "(" || t.text == "[" || t.text == "{") {
                ++depth;
            } else if (t.text == ")" || t.text == "]" || t.text == "}") {
                if (depth == 0) break;
                --depth;
            } else if (t.text == "," && depth == 0) {
                args.emplace_back(start, j);
                start = j + 1;
            }
        }
        // The last argument has no comma after it and is added here. An empty pair of parentheses
        // leaves j equal to start and adds none.
        if (j > start) args.emplace_back(start, j);
        for (const int index : call->keyArgs) {
            // A call may pass fewer arguments than the entry lists, as SubData with one argument
            // does.
            if (index < 0 || static_cast<std::size_t>(index) >= args.size()) continue;
            const auto [from, to] = args[static_cast<std::size_t>(index)];
            TakeLiterals(std::span<const Token>(tokens).subspan(from, to - from), file, found);
        }
    }
    // A literal inside a key call nested in another key call is found twice from one place.
    std::vector<LangKeyUse> unique;
    // The place is file and line, so the same key twice on one line counts once, while on two
    // lines it counts twice. The first find is kept, in source order.
    std::set<std::pair<std::string, std::string>> seen;
    for (LangKeyUse& use : found) {
        if (seen.insert({use.key, use.where}).second) unique.push_back(std::move(use));
    }
    return unique;
}

std::vector<LangKeyUse> CollectSourceTree(const std::filesystem::path& dir, const std::filesystem::path& base,
                                          std::span<const LangKeyCall> calls,
                                          std::span<const std::string_view> skip) {
    std::vector<LangKeyUse> all;
    for (const std::filesystem::path& file : FilesUnder(dir, {".cpp", ".h", ".inl"})) {
        // Two relative paths are used: this one, from dir, is matched against the skip list, while
        // the one from base is what the results show. Both use forward slashes on all platforms.
        const std::string inDir = file.lexically_relative(dir).generic_string();
        const bool skipped = std::any_of(skip.begin(), skip.end(), [&](std::string_view folder) {
            // The slash test makes the skip entry game match game/a.cpp but not gameplay/a.cpp.
            // Entries are compared from the start of the path and must not end in a slash
            // themselves.
            return inDir.size() > folder.size() && inDir.compare(0, folder.size(), folder) == 0 &&
                   inDir[folder.size()] == '/';
        });
        if (skipped) continue;
        bool ok = false;
        const std::string text = ReadFile(file, ok);
        if (!ok) continue;
        std::vector<LangKeyUse> keys =
            CollectSourceKeys(text, file.lexically_relative(base).generic_string(), calls);
        all.insert(all.end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
    }
    return all;
}

TemplateKeys CollectTemplateKeys(const nlohmann::json& root, std::string_view file,
                                 const TemplateLoader& load) {
    TemplateKeys out;
    TemplateWalk(file, load, out).Walk(root, "", 0);
    return out;
}

TemplateKeys CollectTemplateTree(const std::filesystem::path& assetsDir) {
    // A reference is a path below assetsDir without its extension. A missing file and a broken one
    // both give nullopt, which Expand reports as an unknown template.
    const TemplateLoader load = [&assetsDir](std::string_view path) -> std::optional<nlohmann::json> {
        bool ok = false;
        const std::string text = ReadFile(assetsDir / (std::string(path) + ".json"), ok);
        if (!ok) return std::nullopt;
        // The false turns exceptions off; a syntax error then gives a discarded value instead.
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    };
    TemplateKeys all;
    // A template kept in one of these folders is also read as a root of its own, so its keys are
    // listed under its own file and again under the files that use it.
    for (const char* folder : {"ui", "Prefab"}) {
        for (const std::filesystem::path& file : FilesUnder(assetsDir / folder, {".json"})) {
            const std::string name = file.lexically_relative(assetsDir).generic_string();
            bool ok = false;
            const std::string text = ReadFile(file, ok);
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            if (!ok || parsed.is_discarded()) {
                // One bad file is noted and the rest are still read.
                all.errors.push_back(name + ": not readable JSON");
                continue;
            }
            TemplateKeys one = CollectTemplateKeys(parsed, name, load);
            all.keys.insert(all.keys.end(), one.keys.begin(), one.keys.end());
            all.errors.insert(all.errors.end(), one.errors.begin(), one.errors.end());
        }
    }
    return all;
}
