#pragma once
// Lays out and draws UTF-8 text into a tight straight-alpha bitmap: width of the widest line,
// height lines x line height. Lines are aligned within that width. Callers cache the result and
// render again only when their text or style changes; rendering allocates.
#include <string_view>

#include "TextStyle.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Geometry.h"

class TextRasterizer {
public:
    // With richText, <color=...> runs are applied (see RichText); otherwise tags are plain text.
    // Empty bitmap when the text is empty or no font is available.
    // `fittedSize`, when given, gets the pixel size used (as FittedFontSize), from the same layout.
    static Bitmap Render(const TextStyle& style, std::string_view utf8, bool richText, int* fittedSize = nullptr);
    // The size Render's bitmap would have, without drawing.
    static Vector2 Measure(const TextStyle& style, std::string_view utf8, bool richText);
    // The pixel size used after best fit (style.fontSize when best fit is off or not needed).
    static int FittedFontSize(const TextStyle& style, std::string_view utf8, bool richText);
};
