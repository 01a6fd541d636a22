#include "TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FontLibrary.h"
#include "RichText.h"
#include "TextLayout.h"
#include "platform/core/Log.h"

namespace {
struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Laid {
    int size;
    TTF_Font* font;
    TextLayout layout;
    int lineHeight;
    int Height() const { return static_cast<int>(layout.Lines().size()) * lineHeight; }
};

FontLibrary& Fonts(const TextStyle& style) { return style.fonts ? *style.fonts : FontLibrary::Default(); }

std::vector<TextRun> Runs(std::string_view utf8, bool richText) {
    if (richText) return RichText::Parse(utf8);
    return {TextRun{std::string(utf8), std::nullopt}};
}

float LineSpacing(const TextStyle& style) {
    if (std::isfinite(style.lineSpacing) && style.lineSpacing > 0) return style.lineSpacing;
    Log::Warning("text: line spacing " + std::to_string(style.lineSpacing) + " is not positive, using 1");
    return 1.f;
}

std::optional<Laid> Lay(const TextStyle& style, const std::vector<TextRun>& runs, int size, float spacing) {
    TTF_Font* font = Fonts(style).Get(size);
    if (!font) return std::nullopt;
    const int lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing)));
    return Laid{size, font, TextLayout(Fonts(style), size, runs, style.wrapWidth), lineHeight};
}

bool Fits(const TextStyle& style, const Laid& laid) {
    return laid.Height() <= style.maxHeight && (style.wrapWidth <= 0 || laid.layout.Width() <= style.wrapWidth);
}

// Best fit searches sizes by halving; the fit is monotone in the size for all practical text.
std::optional<Laid> LayFitted(const TextStyle& style, const std::vector<TextRun>& runs) {
    const float spacing = LineSpacing(style);
    const int size = std::clamp(style.fontSize, 1, FontLibrary::kMaxPixelSize);
    if (size != style.fontSize)
        Log::Warning("text: font size " + std::to_string(style.fontSize) + " out of range, using " + std::to_string(size));
    std::optional<Laid> best = Lay(style, runs, size, spacing);
    const int minSize = std::max(1, style.minFontSize);
    if (!best || style.minFontSize <= 0 || style.maxHeight <= 0 || minSize >= size || Fits(style, *best))
        return best;
    int lo = minSize, hi = size - 1;
    best.reset();
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        std::optional<Laid> trial = Lay(style, runs, mid, spacing);
        if (!trial) return trial;
        if (Fits(style, *trial)) {
            best = std::move(trial);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Nothing fits: the smallest allowed size is the closest one can get.
    return best ? std::move(best) : Lay(style, runs, minSize, spacing);
}

// Source-over of a glyph surface (ARGB8888, straight) onto the bitmap, with extra opacity `alpha`.
void Composite(Bitmap& out, const SDL_Surface& src, int ox, int oy, uint32_t alpha) {
    uint8_t* dst = out.MutableData();
    const int w = out.Width(), h = out.Height();
    for (int y = std::max(0, -oy); y < src.h && oy + y < h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(src.pixels) + static_cast<size_t>(y) * src.pitch;
        for (int x = std::max(0, -ox); x < src.w && ox + x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, row + x * 4, 4);
            const uint32_t sa = ((p >> 24) * alpha + 127) / 255;
            if (sa == 0) continue;
            const uint32_t s[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            uint8_t* d = dst + (static_cast<size_t>(oy + y) * w + ox + x) * 4;
            const uint32_t da = d[3];
            if (sa == 255 || da == 0) {
                d[0] = static_cast<uint8_t>(s[0]); d[1] = static_cast<uint8_t>(s[1]); d[2] = static_cast<uint8_t>(s[2]);
                d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            const uint32_t keep = da * (255 - sa);  // destination weight, scaled by 255
            const uint32_t oa = sa * 255 + keep;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * sa * 255 + d[k] * keep + oa / 2) / oa);
            d[3] = static_cast<uint8_t>((oa + 127) / 255);
        }
    }
}

Color RunColor(const TextStyle& style, const TextRun& run) {
    if (!run.color) return style.color;
    return {run.color->r, run.color->g, run.color->b, run.color->a * style.color.a};
}
} // namespace

int TextRasterizer::FittedFontSize(const TextStyle& style, std::string_view utf8, bool richText) {
    std::optional<Laid> laid = LayFitted(style, Runs(utf8, richText));
    return laid ? laid->size : style.fontSize;
}

Vector2 TextRasterizer::Measure(const TextStyle& style, std::string_view utf8, bool richText) {
    if (utf8.empty()) return {};
    std::optional<Laid> laid = LayFitted(style, Runs(utf8, richText));
    if (!laid) return {};
    return {static_cast<float>(laid->layout.Width()), static_cast<float>(laid->Height())};
}

Bitmap TextRasterizer::Render(const TextStyle& style, std::string_view utf8, bool richText, int* fittedSize) {
    if (utf8.empty()) {
        if (fittedSize) *fittedSize = FittedFontSize(style, utf8, richText);
        return {};
    }
    const std::vector<TextRun> runs = Runs(utf8, richText);
    std::optional<Laid> laid = LayFitted(style, runs);
    if (fittedSize) *fittedSize = laid ? laid->size : style.fontSize;
    if (!laid || laid->layout.Width() == 0) return {};
    const TextLayout& layout = laid->layout;
    Bitmap out(layout.Width(), laid->Height());
    std::string piece;
    int y = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        const int slack = out.Width() - line.width;
        const int indent = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? slack / 2 : slack;
        for (const TextLayout::Piece& p : line.pieces) {
            const Color c = RunColor(style, runs[p.run]);
            piece.assign(layout.Text(), p.begin, p.end - p.begin);
            SurfacePtr glyphs;
            {
                const TextLayout::Shaping shaping(p.font, p.script);
                glyphs.reset(TTF_RenderUTF8_Blended(p.font, piece.c_str(), SDL_Color{c.R8(), c.G8(), c.B8(), 255}));
            }
            if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!glyphs) {
                Log::Warning(std::string("text: cannot render a run: ") + TTF_GetError());
                continue;
            }
            // Fallback fonts sit on the main font's baseline, within its line height.
            const int baseline = p.font == laid->font ? 0 : TTF_FontAscent(laid->font) - TTF_FontAscent(p.font);
            Composite(out, *glyphs, indent + p.x, y + baseline, c.A8());
        }
        y += laid->lineHeight;
    }
    return out;
}
