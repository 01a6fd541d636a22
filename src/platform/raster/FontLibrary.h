#pragma once
// The game's one typeface, opened by SDL_ttf at pixel sizes on demand and kept open per size.
// Works without SDL video. Without a usable font it logs one error; Get() then returns nullptr and
// text renders as empty bitmaps. Characters the typeface lacks (CJK names) are drawn with fallback
// fonts that fontconfig names for them, found once per character and kept open per file and size.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GlyphCache.h"

class FontLibrary {
public:
    // Uses the file named by VORNASK_FONT if that opens, else the system font (see FindSystemFont).
    FontLibrary();
    // Uses exactly this file instead of the system font; glyphFallback false keeps every character
    // in it (missing ones draw as its box). composeNumbers false draws every text through SDL_ttf
    // (Glyphs gives nullptr), the reference the composed numbers are compared with.
    explicit FontLibrary(std::string fontFile, bool glyphFallback = true, bool composeNumbers = true);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library text uses unless a style names another one; created on first use.
    static FontLibrary& Default();

    bool Available() const { return !fonts_.empty(); }
    const std::string& FontFile() const { return file_; }
    // The font at this pixel size (em height), owned by the library; nullptr when unavailable.
    // Sizes outside 1..kMaxPixelSize are clamped with a warning.
    TTF_Font* Get(int pixelSize);
    // The composed numbers of Get(pixelSize) (see GlyphCache); nullptr when unavailable or off.
    GlyphCache* Glyphs(int pixelSize);

    // The font that draws `codepoint` at this size: Get(pixelSize) when it has the glyph, else a
    // fallback font that has it, else Get(pixelSize) (which draws its missing-glyph box; one warning
    // per library). nullptr when unavailable.
    TTF_Font* FontFor(char32_t codepoint, int pixelSize);

    // fontconfig's file for "DejaVu Sans", else for "sans-serif"; empty if neither resolves.
    static std::string FindSystemFont();

    static constexpr int kMaxPixelSize = 1024;

private:
    struct FontCloser { void operator()(TTF_Font* f) const { TTF_CloseFont(f); } };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
    // The main font at one size; the glyphs go first, before the font they were taken from.
    struct Sized {
        FontPtr font;
        std::unique_ptr<GlyphCache> glyphs;
    };
    // A fallback font file (a face of it, for collections) at the sizes asked for so far.
    struct Face {
        std::string file;
        int index = 0;
        std::map<int, FontPtr> sizes;
    };
    // Makes `file` the font; false (with SDL_ttf's reason in TTF_GetError) if it does not open.
    bool Open(const std::string& file);
    TTF_Font* OpenSize(int pixelSize);
    TTF_Font* FaceAt(Face& face, int pixelSize);
    // The index into faces_ of the fallback drawing `codepoint`, -1 if none has it.
    int FallbackFace(char32_t codepoint, int pixelSize);
    int AskFontconfig(char32_t codepoint, int pixelSize);

    bool ttfStarted_ = false;
    std::string file_;
    std::map<int, Sized> fonts_;
    bool glyphFallback_ = true;
    bool composeNumbers_ = true;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, int> faceOf_;
    bool warnedMissingGlyph_ = false;
};
