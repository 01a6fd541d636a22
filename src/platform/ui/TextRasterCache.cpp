/*
 * Finds a text by a linear scan comparing rich-text flag, characters and style, and on a miss
 * rasterises it into a new entry or, when full, the one with the lowest use stamp. Hits and misses
 * both advance the counter.
 */
#include "TextRasterCache.h"

#include <algorithm>

bool TextRasterCache::SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.align == b.align && a.wrapWidth == b.wrapWidth &&
           a.lineSpacing == b.lineSpacing && a.minFontSize == b.minFontSize && a.maxHeight == b.maxHeight &&
           a.fonts == b.fonts;
}

std::shared_ptr<const TextRasterCache::Raster> TextRasterCache::Get(const TextStyle& style, std::string_view text,
                                                                    bool richText, bool& made) {
    ++uses_;
    for (Entry& e : entries_)
        if (e.richText == richText && e.text == text && SameStyle(e.style, style)) {
            e.lastUse = uses_;
            made = false;
            return e.raster;
        }
    made = true;
    Entry* slot = nullptr;
    if (entries_.size() < capacity_) {
        slot = &entries_.emplace_back();
    } else {
        slot = &*std::min_element(entries_.begin(), entries_.end(),
                                  [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    }
    // A count above 1 means someone outside still holds these pixels, so the entry gets a fresh
    // Raster; otherwise its bitmap is drawn over.
    if (!slot->raster || slot->raster.use_count() > 1) slot->raster = std::make_shared<Raster>();
    Raster& raster = *slot->raster;
    raster.fittedPx = style.fontSize;
    // Without a maxHeight nothing is fitted, and fittedPx stays style.fontSize.
    rasterizer_.RenderInto(raster.bitmap, style, text, richText, style.maxHeight > 0 ? &raster.fittedPx : nullptr);
    slot->style = style;
    slot->richText = richText;
    slot->text.assign(text);
    slot->lastUse = uses_;
    return slot->raster;
}
