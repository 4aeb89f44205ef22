// FontLibrary: fontconfig look-ups, SDL_ttf fonts, coverage and the fallback chain.
#include "platform/text/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace {

// A face's probe only answers whether a glyph is there: any size does.
constexpr int kProbeSize = 16;

int FcWeightOf(FontWeight w) {
    return w == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
}

std::string PatternString(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || s == nullptr) return {};
    return reinterpret_cast<const char*>(s);
}

int PatternInt(FcPattern* p, const char* object) {
    int v = 0;
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : 0;
}

} // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    AwaitPrepared();
    for (Prepared& p : m_prepared) {
        if (p.match != nullptr) FcPatternDestroy(p.match);
        if (p.probe != nullptr && TTF_WasInit() != 0) TTF_CloseFont(p.probe);
    }
}

// fontconfig reads its configuration and caches on start (several milliseconds); the text faces are
// asked for while it is warm, and SDL_ttf starts and opens them there too. Nothing is logged on that
// thread: the answers wait in m_prepared for Lookup, which says what is missing, and Start, which says
// why SDL_ttf did not start.
void FontLibrary::Prepare() {
    if (m_started || m_preparing.joinable()) return;
    m_preparing = std::thread([this] {
        m_fontconfigUp = FcInit() == FcTrue;
        if (!m_fontconfigUp) return;
        for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold})
            m_prepared.push_back({"Noto Sans", weight, Match("Noto Sans", weight)});
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        for (Prepared& p : m_prepared) {
            if (p.match == nullptr) continue;
            p.file = PatternString(p.match, FC_FILE);
            p.index = PatternInt(p.match, FC_INDEX);
            if (!p.file.empty()) p.probe = OpenMapped(FontFace{p.family, p.file, p.index}, kProbeSize);
        }
    });
}

void FontLibrary::AwaitPrepared() {
    if (m_preparing.joinable()) m_preparing.join();
}

bool FontLibrary::Ready() {
    if (!m_started) m_ready = Start();
    return m_ready;
}

// Only SDL_ttf, fontconfig and the regular text face start here: the text's metrics need that one. Every
// other face of the chain is looked up the first time a character reaches it, so an English player never
// opens a CJK face, and a Japanese player opens the Japanese one alone.
bool FontLibrary::Start() {
    m_started = true;
    AwaitPrepared();
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::ErrorF("Text: SDL_ttf did not start ({})", TTF_GetError());
        return false;
    }
    if (!m_fontconfigUp && FcInit() == FcFalse) {
        Log::Error("Text: fontconfig did not start");
        return false;
    }
    if (Latin(FontWeight::Regular) < 0) {
        Log::Error("Text: no font found through fontconfig");
        return false;
    }
    return true;
}

int FontLibrary::Resolved(int& slot, const std::string& family, FontWeight weight, bool thai) {
    if (slot == kUnresolved) slot = Lookup(family, weight, thai);
    return slot;
}

int FontLibrary::Latin(FontWeight weight) {
    return Resolved(m_latin[static_cast<int>(weight)], "Noto Sans", weight, false);
}

int FontLibrary::Thai(FontWeight weight) {
    return Resolved(m_thai[static_cast<int>(weight)], "Noto Sans Thai", weight, true);
}

int FontLibrary::Cjk(CjkFace cjk, FontWeight weight) {
    return Resolved(m_cjk[static_cast<int>(weight)][static_cast<int>(cjk)],
                    std::string(TextLanguage::FamilyName(cjk)), weight, false);
}

int FontLibrary::AddFace(FontFace face) {
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        if (m_faces[i].file == face.file && m_faces[i].index == face.index) return static_cast<int>(i);
    }
    TTF_Font* probe = nullptr;
    for (Prepared& p : m_prepared) {
        if (p.probe != nullptr && p.file == face.file && p.index == face.index) std::swap(probe, p.probe);
    }
    if (probe == nullptr) probe = OpenMapped(face, kProbeSize);
    if (probe == nullptr) {
        Log::WarningF("Text: cannot open \"{}\" face {} ({})", face.file, face.index, TTF_GetError());
        return -1;
    }
    m_faces.push_back(std::move(face));
    m_probes.push_back(probe);
    return static_cast<int>(m_faces.size() - 1);
}

FcPattern* FontLibrary::Match(const std::string& family, FontWeight weight) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightOf(weight));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    return match;
}

int FontLibrary::Lookup(const std::string& family, FontWeight weight, bool thai) {
    FcPattern* match = nullptr;
    for (Prepared& p : m_prepared) {
        if (p.family == family && p.weight == weight) std::swap(match, p.match);
    }
    if (match == nullptr) match = Match(family, weight);
    if (match == nullptr) return -1;
    FontFace face;
    face.family = PatternString(match, FC_FAMILY);
    face.file = PatternString(match, FC_FILE);
    face.index = PatternInt(match, FC_INDEX);
    face.weight = weight;
    face.thai = thai;
    FcPatternDestroy(match);
    if (face.file.empty()) return -1;
    // fontconfig always answers with something; a different family means ours is not installed,
    // and the chain then moves on by coverage instead.
    if (face.family != family) {
        if (weight == FontWeight::Regular)
            Log::WarningF("Text: font \"{}\" not installed (fontconfig gave \"{}\")", family, face.family);
        if (thai || family.rfind("Noto Sans CJK", 0) == 0) return -1;
    }
    return AddFace(std::move(face));
}

bool FontLibrary::Covers(int face, char32_t c) {
    if (face < 0 || static_cast<std::size_t>(face) >= m_probes.size()) return false;
    return TTF_GlyphIsProvided32(m_probes[static_cast<std::size_t>(face)], static_cast<Uint32>(c)) != 0;
}

int FontLibrary::PrimaryFace(FontWeight weight) {
    if (!Ready()) return -1;
    const int face = Latin(weight);
    return face >= 0 ? face : Latin(FontWeight::Regular);
}

int FontLibrary::FaceFor(char32_t c, CjkFace cjk, FontWeight weight) {
    if (!Ready()) return -1;
    // Each face of the chain in its weight, else in regular; a face is looked up only when the one
    // before it lacks the character.
    using Step = int (FontLibrary::*)(FontWeight);
    const Step latinThai[2] = {&FontLibrary::Latin, &FontLibrary::Thai};
    for (Step step : latinThai) {
        int f = (this->*step)(weight);
        if (f < 0) f = (this->*step)(FontWeight::Regular);
        if (Covers(f, c)) return f;
    }
    int f = Cjk(cjk, weight);
    if (f < 0) f = Cjk(cjk, FontWeight::Regular);
    if (Covers(f, c)) return f;
    return AnyCovering(c, weight);
}

int FontLibrary::AnyCovering(char32_t c, FontWeight weight) {
    const std::uint64_t key = (static_cast<std::uint64_t>(c) << 1) | static_cast<std::uint64_t>(weight);
    if (auto it = m_other.find(key); it != m_other.end()) return it->second;
    int found = -1;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, static_cast<FcChar32>(c));
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightOf(weight));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    if (set != nullptr) {
        for (int i = 0; i < set->nfont && found < 0; ++i) {
            FcCharSet* fontChars = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &fontChars) != FcResultMatch) continue;
            if (FcCharSetHasChar(fontChars, static_cast<FcChar32>(c)) == FcFalse) continue;
            FontFace face;
            face.family = PatternString(set->fonts[i], FC_FAMILY);
            face.file = PatternString(set->fonts[i], FC_FILE);
            face.index = PatternInt(set->fonts[i], FC_INDEX);
            face.weight = weight;
            // Bitmap-only and colour fonts that SDL_ttf cannot scale are skipped by the coverage check.
            const int id = face.file.empty() ? -1 : AddFace(std::move(face));
            if (Covers(id, c)) found = id;
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    m_other.emplace(key, found);
    return found;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize, int outline) {
    if (face < 0 || static_cast<std::size_t>(face) >= m_faces.size() || pixelSize <= 0) return nullptr;
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 40) |
                              (static_cast<std::uint64_t>(pixelSize) << 16) |
                              static_cast<std::uint64_t>(outline & 0xFFFF);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    const FontFace& f = m_faces[static_cast<std::size_t>(face)];
    TTF_Font* font = OpenMapped(f, pixelSize);
    if (font == nullptr) {
        Log::ErrorF("Text: cannot open \"{}\" at {} px ({})", f.file, pixelSize, TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (f.thai) TTF_SetFontScriptName(font, "Thai");
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    m_fonts.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::OpenMapped(const FontFace& face, int pixelSize) {
    auto it = m_mappings.find(face.file);
    if (it == m_mappings.end()) {
        Mapping m;
        const int fd = open(face.file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                m.data = p;
                m.size = static_cast<std::size_t>(st.st_size);
            }
        }
        if (fd >= 0) close(fd);
        // The mapping stays for the run: fonts opened from it may live as long.
        it = m_mappings.emplace(face.file, m).first;
    }
    if (it->second.data == nullptr) return TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
    return rw != nullptr ? TTF_OpenFontIndexRW(rw, 1, pixelSize, face.index) : nullptr;
}

void FontLibrary::CloseAll() {
    AwaitPrepared();
    for (auto& [key, font] : m_fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    m_fonts.clear();
}
