/*
 * Shows a string as a bitmap that is rasterised on demand and kept until something its pixels
 * depend on changes. CurrentInputs collects those dependencies, and EnsureRendered compares them
 * and the text with the last render, then takes pixels from the shared cache or its own
 * rasterizer. Draw, drawnRect and pixelFontSize all go through EnsureRendered, so the const
 * getters may rasterise too. Placement and tint are applied afterwards and need no new bitmap.
 */
#include "Text.h"

#include <algorithm>
#include <cmath>

#include "RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Renderer.h"
#include "platform/raster/FontLibrary.h"
#include "platform/raster/TextRasterizer.h"

namespace {
constexpr int kFallbackFontSize = 32;

// Column and Row rely on TextAnchor listing its values row by row, three to a row: value 5 is
// column 2, row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

// A size of 24 at scale 1.5 gives 36 pixels; anything that rounds to zero becomes 1.
int ToPixels(float referencePx, float scale) { return std::max(1, static_cast<int>(std::lround(referencePx * scale))); }
} // namespace

Text::Scratch::Scratch() = default;
// Nothing is taken from the source, so a copied Text makes its own rasterizer when it first needs
// one.
Text::Scratch::Scratch(const Scratch&) {}
Text::Scratch::~Scratch() = default;

TextRasterizer& Text::Scratch::Get() {
    if (!rasterizer_) rasterizer_ = std::make_unique<TextRasterizer>();
    return *rasterizer_;
}

Text::Inputs Text::CurrentInputs() const {
    Inputs in;
    const RectTransform* rt = rectTransform();
    const float scale = rt ? rt->scaleFactor() : 1;
    int size = fontSize;
    if (size <= 0) {
        // This runs on every EnsureRendered, so warned_ keeps a bad font size from filling the
        // log.
        if (!warned_)
            Log::Warning("Text \"" + (object() ? object()->name() : std::string()) + "\": font size " +
                         std::to_string(fontSize) + " is not positive, using " + std::to_string(kFallbackFontSize));
        warned_ = true;
        size = kFallbackFontSize;
    }
    in.px = ToPixels(static_cast<float>(size), scale);
    // The local rect excludes localScale, so a pop-up animation scales the finished bitmap instead
    // of rasterising at each step.
    const Rect local = rt ? rt->localRect() : Rect{};
    if (wrap && local.width >= 1) in.wrapWidth = static_cast<int>(std::lround(local.width));
    if (bestFit && minSize > 0) {
        in.maxHeight = std::max(1, static_cast<int>(std::lround(local.height)));
        // The smallest allowed size is capped at the font size, so best fit never gets a minimum
        // above its starting size.
        in.minPx = ToPixels(static_cast<float>(std::min(minSize, size)), scale);
    }
    in.r = color.R8();
    in.g = color.G8();
    in.b = color.B8();
    in.alignment = alignment;
    in.richText = richText;
    in.lineSpacing = lineSpacing;
    in.font = font;
    return in;
}

TextStyle Text::StyleFor(const Inputs& in) const {
    TextStyle style;
    style.fontSize = in.px;
    // Opaque: the alpha is the draw tint's, so a fade does not rasterise again.
    style.color = Color::FromRgba8(in.r, in.g, in.b, 255);
    const int column = Column(in.alignment);
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    style.wrapWidth = in.wrapWidth;
    style.lineSpacing = in.lineSpacing;
    style.minFontSize = in.minPx;
    style.maxHeight = in.maxHeight;
    style.fonts = in.font;
    return style;
}

void Text::EnsureRendered() const {
    const Inputs in = CurrentInputs();
    if (hasRendered_ && in == rendered_ && renderedText_ == text) return;
    // The inputs are recorded before the branches below, so empty text also counts as rendered and
    // is not processed again.
    rendered_ = in;
    renderedText_ = text;
    hasRendered_ = true;
    const TextStyle style = StyleFor(in);
    // Empty text keeps this value, from which drawnRect derives a line height.
    fittedPx_ = in.px;
    shared_.reset();
    if (text.empty()) {
        bitmap_.Reshape(0, 0);
        return;
    }
    if (rasterCache) {
        // The pixels will be held through shared_, so the component's own bitmap is emptied.
        bitmap_ = Bitmap();
        bool made = false;
        shared_ = rasterCache->Get(style, text, richText, made);
        fittedPx_ = shared_->fittedPx;
        // A cache hit leaves made false and is not counted as a rasterisation.
        if (made) ++rasterizations_;
        return;
    }
    // One layout gives both the pixels and the size best fit chose.
    int fitted = in.px;
    scratch_.Get().RenderInto(bitmap_, style, text, richText, in.maxHeight > 0 ? &fitted : nullptr);
    fittedPx_ = fitted;
    ++rasterizations_;
}

bool Text::PrepareInCache(std::string_view value) const {
    // The style comes from the last render, so one must have happened, and later field changes are
    // not seen here. False can also mean that the value was already cached.
    if (!rasterCache || !hasRendered_ || value.empty()) return false;
    bool made = false;
    rasterCache->Get(StyleFor(rendered_), value, rendered_.richText, made);
    return made;
}

int Text::pixelFontSize() const {
    EnsureRendered();
    return fittedPx_;
}

Rect Text::drawnRect() const {
    EnsureRendered();
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect l = rt->localRect();
    const Bitmap& shown = Shown();
    const float w = static_cast<float>(shown.Width());
    // Empty text still gets a line's height, 24 for a 20-pixel font, with zero width, so the rect
    // marks where text would begin.
    const float h = shown.Empty() ? std::round(fittedPx_ * 1.2f) : static_cast<float>(shown.Height());
    const int column = Column(alignment), row = Row(alignment);
    const float x = column == 0 ? l.x : column == 1 ? l.x + (l.width - w) / 2 : l.xMax() - w;
    // y grows upwards: in a rect 0..100, text 40 high sits at 60 for upper, 30 for middle and 0
    // for lower.
    const float y = row == 0 ? l.yMax() - h : row == 1 ? l.y + (l.height - h) / 2 : l.y;
    return rt->frame().Apply(Rect{x, y, w, h});
}

void Text::Draw(const RenderContext& ctx) const {
    if (!BeginDraw(ctx)) return;
    EnsureRendered();
    const Bitmap& shown = Shown();
    if (shown.Empty()) return;
    Rect out = ToOutput(ctx, drawnRect());
    // Whole pixels keep unscaled text crisp.
    if (std::fabs(out.width - static_cast<float>(shown.Width())) < 0.01f) {
        // Only the position is rounded, since the width already matches the bitmap's.
        out.x = std::round(out.x);
        out.y = std::round(out.y);
    }
    // The pixels carry the colour's RGB already; the tint's RGB and the alpha are applied here.
    const Color t = tint();
    ctx.renderer.DrawBitmap(shown, out, 0, {0, 0}, Color(t.r, t.g, t.b, DrawColor().a), false, false);
}
