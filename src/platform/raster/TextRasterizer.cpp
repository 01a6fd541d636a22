/*
 * Draws styled text into a bitmap. ParseRuns fills runs_, LayFitted lays them out at the style's
 * size or, with best fit, at the largest smaller size that fits, and RenderInto draws the
 * resulting pieces line by line. Main-font pieces are offered to the glyph cache first and
 * otherwise go through SDL_ttf; both ways end in Composite, which clips and blends. ParseRuns has
 * to come before any layout, and runs_ must stay unchanged until drawing ends because pieces refer
 * to runs by index. The static functions do the same work on a temporary instance.
 */
#include "TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FontLibrary.h"
#include "GlyphCache.h"
#include "RichText.h"
#include "TextLayout.h"
#include "platform/core/Log.h"

namespace {
struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

FontLibrary& Fonts(const TextStyle& style) { return style.fonts ? *style.fonts : FontLibrary::Default(); }

float LineSpacing(const TextStyle& style) {
    if (std::isfinite(style.lineSpacing) && style.lineSpacing > 0) return style.lineSpacing;
    Log::Warning("text: line spacing " + std::to_string(style.lineSpacing) + " is not positive, using 1");
    return 1.f;
}

// A wrapWidth of 0 or less leaves the width free. Even wrapped text can be too wide, since a line
// holds at least one character however narrow it is.
bool Fits(const TextStyle& style, int width, int height) {
    return height <= style.maxHeight && (style.wrapWidth <= 0 || width <= style.wrapWidth);
}

// Source-over of a line of glyphs (ARGB8888 words, straight, `pitch` bytes a row) onto the bitmap,
// with extra opacity `alpha`.
void Composite(Bitmap& out, const uint8_t* pixels, int sw, int sh, int pitch, int ox, int oy, uint32_t alpha) {
    uint8_t* dst = out.MutableData();
    const int w = out.Width(), h = out.Height();
    // Starting at -oy skips the source rows above the bitmap: with oy = -3 the first row read is
    // 3. The columns are clipped in the same way.
    for (int y = std::max(0, -oy); y < sh && oy + y < h; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = std::max(0, -ox); x < sw && ox + x < w; ++x) {
            uint32_t p;
            // Copied with memcpy because a byte pointer promises no alignment for a 32-bit read.
            std::memcpy(&p, row + x * 4, 4);
            // Glyph coverage times extra opacity, divided by 255 with rounding: 255 and 128 give
            // 128.
            const uint32_t sa = ((p >> 24) * alpha + 127) / 255;
            if (sa == 0) continue;
            const uint32_t s[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            uint8_t* d = dst + (static_cast<size_t>(oy + y) * w + ox + x) * 4;
            const uint32_t da = d[3];
            // An opaque source or an empty destination needs no mixing, so the colour is copied
            // exactly.
            if (sa == 255 || da == 0) {
                d[0] = static_cast<uint8_t>(s[0]); d[1] = static_cast<uint8_t>(s[1]); d[2] = static_cast<uint8_t>(s[2]);
                d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            // Straight alpha must be weighted by both opacities and divided by their sum. White at
            // sa = 128 over opaque black: keep = 255 * 127 = 32385, oa = 32640 + 32385 = 65025, so
            // each channel becomes 128 and alpha stays 255. The sums stay below 2^24 and fit 32
            // bits.
            const uint32_t keep = da * (255 - sa);  // destination weight, scaled by 255
            const uint32_t oa = sa * 255 + keep;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * sa * 255 + d[k] * keep + oa / 2) / oa);
            d[3] = static_cast<uint8_t>((oa + 127) / 255);
        }
    }
}

// A run's own colour replaces the style's, but the alphas multiply, so fading the style fades
// coloured runs too: 0.5 and 0.5 give 0.25.
Color RunColor(const TextStyle& style, const TextRun& run) {
    if (!run.color) return style.color;
    return {run.color->r, run.color->g, run.color->b, run.color->a * style.color.a};
}
} // namespace

void TextRasterizer::ParseRuns(std::string_view utf8, bool richText) {
    if (richText) {
        RichText::Parse(utf8, runs_, parse_);
        return;
    }
    runs_.resize(utf8.empty() ? 0 : 1);  // as Parse: an empty text has no run
    if (utf8.empty()) return;
    runs_[0].text.assign(utf8);
    // The entry may still hold the colour of an earlier rich text.
    runs_[0].color.reset();
}

// Lays runs_ out at one size. `laid` points at `into` and is valid only until that layout is built
// again; false means there is no font at this size.
bool TextRasterizer::Lay(const TextStyle& style, int size, float spacing, TextLayout& into, Laid& laid) {
    TTF_Font* font = Fonts(style).Get(size);
    if (!font) return false;
    into.Build(Fonts(style), size, runs_, style.wrapWidth);
    // At least 1 pixel, so a tiny spacing cannot collapse the lines: a skip of 24 at 1.25 gives
    // 30.
    laid = Laid{size, font, &into, std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing)))};
    return true;
}

// Best fit searches sizes by halving; the fit is monotone in the size for all practical text.
bool TextRasterizer::LayFitted(const TextStyle& style, Laid& laid) {
    const float spacing = LineSpacing(style);
    const int size = std::clamp(style.fontSize, 1, FontLibrary::kMaxPixelSize);
    if (size != style.fontSize)
        Log::Warning("text: font size " + std::to_string(style.fontSize) + " out of range, using " + std::to_string(size));
    if (!Lay(style, size, spacing, layouts_[0], laid)) return false;
    const int minSize = std::max(1, style.minFontSize);
    // Done at once when best fit is off (it needs both a minimum size and a height limit), when no
    // smaller size is allowed, or when the full size fits.
    if (style.minFontSize <= 0 || style.maxHeight <= 0 || minSize >= size ||
        Fits(style, laid.layout->Width(), laid.Height()))
        return true;
    // The full size has just failed, so the search covers the sizes below it: for 10 to 40, lo =
    // 10, hi = 39 and the first try is 24.
    int lo = minSize, hi = size - 1;
    int best = -1;  // the layout holding the largest size that fits so far
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // Always the layout that does not hold the best result. While nothing has fitted this is
        // slot 0, whose full-size layout is no longer wanted.
        const int slot = best == 0 ? 1 : 0;
        Laid trial;
        if (!Lay(style, mid, spacing, layouts_[slot], trial)) return false;
        if (Fits(style, trial.layout->Width(), trial.Height())) {
            laid = trial;
            best = slot;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Nothing fits: the smallest allowed size is the closest one can get.
    return best >= 0 || Lay(style, minSize, spacing, layouts_[0], laid);
}

int TextRasterizer::FittedFontSize(const TextStyle& style, std::string_view utf8, bool richText) {
    TextRasterizer r;
    r.ParseRuns(utf8, richText);
    Laid laid;
    // Without a font the requested size is returned unchanged.
    return r.LayFitted(style, laid) ? laid.size : style.fontSize;
}

Vector2 TextRasterizer::Measure(const TextStyle& style, std::string_view utf8, bool richText) {
    // Needed because an empty text still lays out as one line and would report its height.
    if (utf8.empty()) return {};
    TextRasterizer r;
    r.ParseRuns(utf8, richText);
    Laid laid;
    if (!r.LayFitted(style, laid)) return {};
    return {static_cast<float>(laid.layout->Width()), static_cast<float>(laid.Height())};
}

Bitmap TextRasterizer::Render(const TextStyle& style, std::string_view utf8, bool richText, int* fittedSize) {
    Bitmap out;
    TextRasterizer().RenderInto(out, style, utf8, richText, fittedSize);
    return out;
}

void TextRasterizer::RenderInto(Bitmap& out, const TextStyle& style, std::string_view utf8, bool richText,
                                int* fittedSize) {
    ParseRuns(utf8, richText);
    Laid laid;
    const bool ok = LayFitted(style, laid);
    // Set before the early return, so the caller gets a size for an empty text too.
    if (fittedSize) *fittedSize = ok ? laid.size : style.fontSize;
    // Text made only of spaces or line breaks has width 0 and nothing to draw.
    if (utf8.empty() || !ok || laid.layout->Width() == 0) {
        out.Reshape(0, 0);
        return;
    }
    const TextLayout& layout = *laid.layout;
    out.Reshape(layout.Width(), laid.Height());
    GlyphCache* glyphs = Fonts(style).Glyphs(laid.size);
    // The size of a best-fit text (a dialog) follows its text: it would check one size after
    // another for numbers it shows once, so it only composes at sizes checked for other texts.
    const bool mayCheck = !(style.minFontSize > 0 && style.maxHeight > 0);
    int y = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        const int slack = out.Width() - line.width;
        // In a bitmap 200 wide a line of 150 has a slack of 50: it starts at 0, 25 or 50 for left,
        // centre or right.
        const int indent = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? slack / 2 : slack;
        for (const TextLayout::Piece& p : line.pieces) {
            const Color c = RunColor(style, runs_[p.run]);
            const std::string_view text = std::string_view(layout.Text()).substr(p.begin, p.end - p.begin);
            // Fallback fonts sit on the main font's baseline, within its line height.
            const int baseline = p.font == laid.font ? 0 : TTF_FontAscent(laid.font) - TTF_FontAscent(p.font);
            if (glyphs && p.font == laid.font && p.script == TextScript::Default) {
                // The colour goes to the cache without its alpha; Composite applies that while
                // blending.
                const uint32_t rgb = static_cast<uint32_t>(c.R8()) << 16 | static_cast<uint32_t>(c.G8()) << 8 | c.B8();
                const GlyphCache::Line* composed = glyphs->Compose(text, rgb, mayCheck);
                // Null means the cache does not compose this text, and SDL_ttf draws it below.
                if (composed) {
                    Composite(out, reinterpret_cast<const uint8_t*>(composed->pixels), composed->width,
                              composed->height, composed->width * 4, indent + p.x, y + baseline, c.A8());
                    continue;
                }
            }
            piece_.assign(text);
            SurfacePtr surface;
            {
                // The inner block ends the shaping right after the drawing, so the font is back to
                // its defaults before the next piece.
                const TextLayout::Shaping shaping(p.font, p.script);
                // Drawn fully opaque, since c.A8() is applied in Composite and would otherwise
                // count twice.
                surface.reset(TTF_RenderUTF8_Blended(p.font, piece_.c_str(), SDL_Color{c.R8(), c.G8(), c.B8(), 255}));
            }
            // Composite reads ARGB8888 words. A failed conversion leaves null, which the check
            // below reports like a failed drawing.
            if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
                surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!surface) {
                Log::Warning(std::string("text: cannot render a run: ") + TTF_GetError());
                continue;
            }
            // SDL's pitch is passed as it is, because rows may be padded beyond w * 4 bytes.
            Composite(out, static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                      indent + p.x, y + baseline, c.A8());
        }
        // Moves on for lines without pieces as well, which keeps blank lines at full height.
        y += laid.lineHeight;
    }
}
