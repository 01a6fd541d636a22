/*
 * Opens one main font file at each pixel size asked for and keeps the results. When the main font
 * lacks a character, FontFor tries the fallback faces already in use, then asks fontconfig for
 * another installed font, and remembers the answer per character. The returned fonts and glyph
 * caches belong to the library and die when it is destroyed or Open switches files, so callers
 * must not close them.
 */
#include "FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace {
// Opening at a probe size proves the file is a font before anyone asks for text.
constexpr int kProbeSize = 16;

std::string MatchFile(const char* family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return file;
    // Fontconfig expects both substitutions before a match; they apply the configured aliases and
    // fill in unset properties.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to match, so it is copied into file before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    std::error_code ec;
    // Fontconfig may still list a file that has been removed. The error_code form reports failure
    // as false instead of throwing.
    return !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : std::string();
}
} // namespace

FontLibrary::FontLibrary() {
    // An unset or empty variable goes straight to the system font; a file that does not open is
    // logged first.
    if (const char* env = std::getenv("VORNASK_FONT"); env && *env) {
        if (Open(env)) return;
        Log::Warning(std::string("font: VORNASK_FONT=") + env + " does not open (" + TTF_GetError() +
                     "); using the system font");
    }
    std::string file = FindSystemFont();
    if (file.empty()) {
        Log::Error("font: fontconfig found no \"DejaVu Sans\" or sans-serif font; text will be empty");
        return;
    }
    if (!Open(file)) Log::Error("font: cannot open " + file + ": " + TTF_GetError() + "; text will be empty");
}

// Unlike the default constructor, this one tries no other font when the file does not open.
FontLibrary::FontLibrary(std::string fontFile, bool glyphFallback, bool composeNumbers)
    : glyphFallback_(glyphFallback), composeNumbers_(composeNumbers) {
    if (!Open(fontFile)) Log::Error("font: cannot open " + fontFile + ": " + TTF_GetError() + "; text will be empty");
}

FontLibrary::~FontLibrary() {
    faces_.clear();
    fonts_.clear();  // fonts close before the library that made them
    // Balances the single successful TTF_Init made in Open.
    if (ttfStarted_) TTF_Quit();
}

// Built on the first call, so the environment variable is read once, at that moment.
FontLibrary& FontLibrary::Default() {
    static FontLibrary library;
    return library;
}

// Fontconfig answers with the closest font even if the family is not installed, so the first name
// may already yield a different font. The second is tried only when the first gives no regular
// file.
std::string FontLibrary::FindSystemFont() {
    if (!FcInit()) return {};
    for (const char* family : {"DejaVu Sans", "sans-serif"})
        if (std::string file = MatchFile(family); !file.empty()) return file;
    return {};
}

// Everything cached belongs to the previous file and goes first, which invalidates fonts handed
// out earlier. faceOf_ holds indexes into faces_, so the two must be cleared together.
bool FontLibrary::Open(const std::string& file) {
    fonts_.clear();
    faces_.clear();
    faceOf_.clear();
    file_ = file;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) return false;
        ttfStarted_ = true;
    }
    return OpenSize(kProbeSize) != nullptr;
}

// The size must not be in fonts_ yet: emplace keeps an existing entry, and the font returned here
// would then be closed with the temporary. Open clears the map first and Get looks the size up
// first. A failure stores nothing, so the next request tries again.
TTF_Font* FontLibrary::OpenSize(int pixelSize) {
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (font) fonts_.emplace(pixelSize, Sized{FontPtr(font), nullptr});
    return font;
}

TTF_Font* FontLibrary::Get(int pixelSize) {
    if (!Available()) return nullptr;
    if (pixelSize < 1 || pixelSize > kMaxPixelSize) {
        Log::Warning("font: pixel size " + std::to_string(pixelSize) + " out of range, clamped");
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    }
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.font.get();
    TTF_Font* font = OpenSize(pixelSize);
    if (!font) Log::Error("font: cannot open " + file_ + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    return font;
}

GlyphCache* FontLibrary::Glyphs(int pixelSize) {
    TTF_Font* font = composeNumbers_ ? Get(pixelSize) : nullptr;
    if (!font) return nullptr;
    // Get stored the font under the clamped size, so the same clamp is needed to find it: a
    // request for 0 is stored under 1.
    Sized& sized = fonts_.find(std::clamp(pixelSize, 1, kMaxPixelSize))->second;
    if (!sized.glyphs) sized.glyphs = std::make_unique<GlyphCache>(font);
    return sized.glyphs.get();
}

TTF_Font* FontLibrary::FontFor(char32_t codepoint, int pixelSize) {
    TTF_Font* main = Get(pixelSize);
    if (!main || !glyphFallback_ || TTF_GlyphIsProvided32(main, codepoint)) return main;
    // Get clamped only its own copy, and the fallback faces are cached by this number too.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int face = FallbackFace(codepoint, pixelSize);
    if (face < 0) {
        // Warns once per library, naming the first missing character, so a long text does not
        // flood the log.
        if (!warnedMissingGlyph_) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
            Log::Warning(std::string("font: no installed font draws ") + hex +
                         "; such characters show as boxes (a CJK font such as fonts-wqy-microhei helps)");
            warnedMissingGlyph_ = true;
        }
        return main;
    }
    TTF_Font* font = FaceAt(*faces_[face], pixelSize);
    // A face that opened at one size may fail at another; the main font then draws its box.
    return font ? font : main;
}

TTF_Font* FontLibrary::FaceAt(Face& face, int pixelSize) {
    if (auto it = face.sizes.find(pixelSize); it != face.sizes.end()) return it->second.get();
    // The index picks one font out of a collection file that holds several.
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (font) face.sizes.emplace(pixelSize, font);
    return font;
}

int FontLibrary::FallbackFace(char32_t codepoint, int pixelSize) {
    if (auto it = faceOf_.find(codepoint); it != faceOf_.end()) return it->second;
    int found = -1;
    // A font already in use usually covers its neighbours (the rest of a CJK name).
    for (size_t i = 0; i < faces_.size() && found < 0; ++i)
        if (TTF_Font* f = FaceAt(*faces_[i], pixelSize); f && TTF_GlyphIsProvided32(f, codepoint))
            found = static_cast<int>(i);
    // Fontconfig is asked last because sorting the installed fonts is slow.
    if (found < 0) found = AskFontconfig(codepoint, pixelSize);
    // A miss is stored too, as -1, so a character no font draws costs one search. The answer holds
    // for all sizes, whichever size asked first.
    faceOf_.emplace(codepoint, found);
    return found;
}

// Returns an index into faces_ after adding the new face there, or -1 if no further installed font
// can draw the character.
int FontLibrary::AskFontconfig(char32_t codepoint, int pixelSize) {
    if (!FcInit()) return -1;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern) return -1;
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so ours can be released here.
    FcCharSetDestroy(wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no new coverage, which matters because the loop may reject the
    // better ones before them.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    int found = -1;
    for (int i = 0; sorted && i < sorted->nfont && found < 0; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        FcCharSet* has = nullptr;
        FcChar8* path = nullptr;
        int index = 0;
        // Sorting only prefers fonts with the character, so each candidate's own charset is
        // checked.
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, codepoint))
            continue;
        if (FcPatternGetString(candidate, FC_FILE, 0, &path) != FcResultMatch || !path) continue;
        FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
        const std::string file = reinterpret_cast<const char*>(path);
        // The main font has already been found to lack this character.
        if (file == file_) continue;
        bool known = false;  // fonts in use were tried before asking
        for (const auto& f : faces_) known = known || (f->file == file && f->index == index);
        if (known) continue;
        auto face = std::make_unique<Face>();
        face->file = file;
        face->index = index;
        // fontconfig's charset can promise what SDL_ttf cannot open (bitmap-only colour fonts).
        if (TTF_Font* f = FaceAt(*face, pixelSize); f && TTF_GlyphIsProvided32(f, codepoint)) {
            // Faces are only appended until Open clears them, so indexes in faceOf_ stay valid. A
            // rejected face closes its font when the iteration ends.
            faces_.push_back(std::move(face));
            found = static_cast<int>(faces_.size()) - 1;
        }
    }
    if (sorted) FcFontSetDestroy(sorted);
    return found;
}
