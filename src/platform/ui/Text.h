#pragma once
// A label: UTF-8 text in the element's rect, at fontSize reference pixels (times the canvas scale
// factor), aligned at one of nine positions, wrapped at the rect's width, optionally shrunk to fit
// its height (bestFit, not below minSize). With richText, <color=#RRGGBBAA>…</color> runs colour
// parts of it; a malformed tag shows as written. The text is rasterised again only when what the
// pixels depend on changes (text, size, colour, the rect's size, the scale), never once a frame; the
// colour's alpha is applied when drawing, so fading a label costs nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Graphic.h"
#include "TextRasterCache.h"
#include "platform/core/Bitmap.h"
#include "platform/raster/TextStyle.h"

class FontLibrary;
class TextRasterizer;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public ComponentBase<Text, Graphic> {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    float lineSpacing = 1;
    FontLibrary* font = nullptr;  // not owned; nullptr = the default font
    // Not owned; when set, the pixels come from (and go to) this cache shared with other elements,
    // so a value shown before is not rasterised again.
    TextRasterCache* rasterCache = nullptr;

    void Refresh() override { EnsureRendered(); }
    void Draw(const RenderContext& ctx) const override;

    // Where the rendered text lies on the screen (y up); empty text gives a zero-width line at the
    // aligned position (an input field puts its caret there).
    Rect drawnRect() const;
    // The pixel size after best fit.
    int pixelFontSize() const;
    // With a raster cache: puts `value` into the cache as this element shows text now, without
    // showing it, so that the value costs nothing when it comes. True when it was rasterised now;
    // false when it was cached already, or without a cache, or before the element was first drawn.
    bool PrepareInCache(std::string_view value) const;
    // Times the text was rasterised (by this element, or by its cache for it).
    int rasterizations() const { return rasterizations_; }

private:
    // The rasteriser this element keeps its layouts in between two texts; a copy of the element
    // starts without one (it is only memory to reuse).
    class Scratch {
    public:
        Scratch();
        Scratch(const Scratch&);
        Scratch& operator=(const Scratch&) { return *this; }
        ~Scratch();
        TextRasterizer& Get();
    private:
        std::unique_ptr<TextRasterizer> rasterizer_;
    };
    struct Inputs {
        int px = 0, wrapWidth = 0, maxHeight = 0, minPx = 0;
        uint8_t r = 0, g = 0, b = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = false;
        float lineSpacing = 1;
        FontLibrary* font = nullptr;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;
    TextStyle StyleFor(const Inputs& in) const;
    void EnsureRendered() const;
    const Bitmap& Shown() const { return shared_ ? shared_->bitmap : bitmap_; }

    // A cache of pixels, rebuilt lazily from const Draw as well.
    mutable Inputs rendered_;
    mutable std::string renderedText_;
    mutable bool hasRendered_ = false;
    mutable Bitmap bitmap_;  // drawn into again in place, so its memory and texture are reused
    mutable Scratch scratch_;
    mutable std::shared_ptr<const TextRasterCache::Raster> shared_;  // from rasterCache, else empty
    mutable int fittedPx_ = 0;
    mutable int rasterizations_ = 0;
    mutable bool warned_ = false;
};
