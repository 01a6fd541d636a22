#pragma once
// Rasterised texts shared by the Text elements that show values from a small set, such as the
// numbers over the castles: a value shown once is drawn again from the same pixels (and the same
// texture) instead of being rasterised anew, so a number that changes every second costs no
// rasterisation and no allocation once its value has been seen. Holds at most `capacity` texts;
// when full, the one used longest ago is forgotten (an element still showing it keeps its pixels;
// one no element shows is drawn over with the new text, in its own memory).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/raster/TextRasterizer.h"
#include "platform/raster/TextStyle.h"

class TextRasterCache {
public:
    struct Raster {
        Bitmap bitmap;
        int fittedPx = 0;  // the pixel size after best fit
    };

    explicit TextRasterCache(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) { entries_.reserve(capacity_); }

    // The pixels of `text` in `style`; `made` says whether they had to be rasterised now.
    std::shared_ptr<const Raster> Get(const TextStyle& style, std::string_view text, bool richText, bool& made);

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TextStyle style;
        bool richText = false;
        std::string text;
        std::shared_ptr<Raster> raster;
        uint64_t lastUse = 0;
    };
    static bool SameStyle(const TextStyle& a, const TextStyle& b);

    size_t capacity_;
    std::vector<Entry> entries_;
    uint64_t uses_ = 0;
    TextRasterizer rasterizer_;
};
