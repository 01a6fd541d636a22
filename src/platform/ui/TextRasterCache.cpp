#include "TextRasterCache.h"

#include <algorithm>

#include "platform/raster/TextRasterizer.h"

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
    auto raster = std::make_shared<Raster>();
    raster->fittedPx = style.fontSize;
    raster->bitmap = TextRasterizer::Render(style, text, richText, style.maxHeight > 0 ? &raster->fittedPx : nullptr);
    Entry* slot = nullptr;
    if (entries_.size() < capacity_) {
        slot = &entries_.emplace_back();
    } else {
        slot = &*std::min_element(entries_.begin(), entries_.end(),
                                  [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    }
    slot->style = style;
    slot->richText = richText;
    slot->text.assign(text);
    slot->raster = raster;
    slot->lastUse = uses_;
    return raster;
}
