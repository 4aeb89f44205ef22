// FontLibrary: the Noto faces found through fontconfig, opened sizes of them, and the fallback chain per
// character.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/text/TextLanguage.h"

typedef struct _TTF_Font TTF_Font;
typedef struct _FcPattern FcPattern;

enum class FontWeight { Regular, Bold };

struct FontFace {
    std::string family;
    std::string file;
    int index = 0;
    FontWeight weight = FontWeight::Regular;
    // HarfBuzz shapes Thai marks correctly only when told the script.
    bool thai = false;
};

class FontLibrary {
public:
    static FontLibrary& Instance();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Starts fontconfig and finds the text face on a thread of its own, while the caller goes on (opening
    // the window): the first text then finds them ready. Optional; everything below waits for it.
    void Prepare();
    // False when SDL_ttf or fontconfig could not start or no font at all was found (logged).
    bool Ready();

    // The face that draws `c`: Noto Sans, then Noto Sans Thai, then Noto Sans CJK in the face of the
    // language, then any installed font that has it. -1 when nothing here can draw it.
    int FaceFor(char32_t c, CjkFace cjk, FontWeight weight = FontWeight::Regular);
    bool Covers(int face, char32_t c);
    // The text face everything starts from (Noto Sans); its metrics set the line height.
    int PrimaryFace(FontWeight weight = FontWeight::Regular);
    const FontFace& Face(int face) const { return m_faces[static_cast<std::size_t>(face)]; }
    std::size_t FaceCount() const { return m_faces.size(); }

    // The face opened at a pixel size, with an outline of `outline` pixels (0 for none). Kept open.
    TTF_Font* Font(int face, int pixelSize, int outline = 0);

    // Closes every font (before SDL_ttf shuts down, or in tests that count open fonts).
    void CloseAll();

private:
    FontLibrary() = default;
    ~FontLibrary();
    bool Start();
    // What Prepare found, taken up by Lookup: fontconfig's answer per family and weight.
    struct Prepared {
        std::string family;
        FontWeight weight = FontWeight::Regular;
        FcPattern* match = nullptr;
        // The match's file, opened small by the preparing thread; AddFace takes it as the face's probe.
        TTF_Font* probe = nullptr;
        std::string file;
        int index = 0;
    };
    void AwaitPrepared();
    FcPattern* Match(const std::string& family, FontWeight weight);
    int Lookup(const std::string& family, FontWeight weight, bool thai);
    // The faces of the chain, each looked up through fontconfig on its first use (-1: not installed).
    int Resolved(int& slot, const std::string& family, FontWeight weight, bool thai);
    int Latin(FontWeight weight);
    int Thai(FontWeight weight);
    int Cjk(CjkFace cjk, FontWeight weight);
    int AddFace(FontFace face);
    int AnyCovering(char32_t c, FontWeight weight);
    // Opens a face from its file mapped into memory: FreeType and HarfBuzz then read glyphs and
    // tables without a system call each time.
    TTF_Font* OpenMapped(const FontFace& face, int pixelSize);

    struct Mapping {
        const void* data = nullptr;
        std::size_t size = 0;
    };
    std::unordered_map<std::string, Mapping> m_mappings;

    std::thread m_preparing;
    bool m_fontconfigUp = false;
    std::vector<Prepared> m_prepared;
    bool m_started = false;
    bool m_ready = false;
    std::vector<FontFace> m_faces;
    // One small instance per face answers "is this glyph there?".
    std::vector<TTF_Font*> m_probes;
    std::unordered_map<std::uint64_t, TTF_Font*> m_fonts;
    static constexpr int kUnresolved = -2;
    int m_latin[2] = {kUnresolved, kUnresolved};
    int m_thai[2] = {kUnresolved, kUnresolved};
    int m_cjk[2][4] = {{kUnresolved, kUnresolved, kUnresolved, kUnresolved},
                       {kUnresolved, kUnresolved, kUnresolved, kUnresolved}};
    // Characters outside the chain, answered by fontconfig once each.
    std::unordered_map<std::uint64_t, int> m_other;
};
