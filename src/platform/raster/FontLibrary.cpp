#include "FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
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
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : std::string();
}
} // namespace

FontLibrary::FontLibrary() {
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

FontLibrary::FontLibrary(std::string fontFile) {
    if (!Open(fontFile)) Log::Error("font: cannot open " + fontFile + ": " + TTF_GetError() + "; text will be empty");
}

FontLibrary::~FontLibrary() {
    fonts_.clear();  // fonts close before the library that made them
    if (ttfStarted_) TTF_Quit();
}

FontLibrary& FontLibrary::Default() {
    static FontLibrary library;
    return library;
}

std::string FontLibrary::FindSystemFont() {
    if (!FcInit()) return {};
    for (const char* family : {"DejaVu Sans", "sans-serif"})
        if (std::string file = MatchFile(family); !file.empty()) return file;
    return {};
}

bool FontLibrary::Open(const std::string& file) {
    fonts_.clear();
    file_ = file;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) return false;
        ttfStarted_ = true;
    }
    return OpenSize(kProbeSize) != nullptr;
}

TTF_Font* FontLibrary::OpenSize(int pixelSize) {
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

TTF_Font* FontLibrary::Get(int pixelSize) {
    if (!Available()) return nullptr;
    if (pixelSize < 1 || pixelSize > kMaxPixelSize) {
        Log::Warning("font: pixel size " + std::to_string(pixelSize) + " out of range, clamped");
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    }
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
    TTF_Font* font = OpenSize(pixelSize);
    if (!font) Log::Error("font: cannot open " + file_ + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    return font;
}
