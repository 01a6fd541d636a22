#pragma once
// The game's one typeface, opened by SDL_ttf at pixel sizes on demand and kept open per size.
// Works without SDL video. Without a usable font it logs one error; Get() then returns nullptr and
// text renders as empty bitmaps.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

class FontLibrary {
public:
    // Uses the file named by VORNASK_FONT if that opens, else the system font (see FindSystemFont).
    FontLibrary();
    // Uses exactly this file, with no fallback.
    explicit FontLibrary(std::string fontFile);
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

    // fontconfig's file for "DejaVu Sans", else for "sans-serif"; empty if neither resolves.
    static std::string FindSystemFont();

    static constexpr int kMaxPixelSize = 1024;

private:
    struct FontCloser { void operator()(TTF_Font* f) const { TTF_CloseFont(f); } };
    // Makes `file` the font; false (with SDL_ttf's reason in TTF_GetError) if it does not open.
    bool Open(const std::string& file);
    TTF_Font* OpenSize(int pixelSize);

    bool ttfStarted_ = false;
    std::string file_;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};
