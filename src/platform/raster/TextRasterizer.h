#pragma once
// Lays out and draws UTF-8 text into a tight straight-alpha bitmap: width of the widest line,
// height lines x line height. Lines are aligned within that width. Callers cache the result and
// render again only when their text or style changes. An instance keeps its layouts and colour
// runs from one text to the next, and RenderInto reuses the bitmap's memory, so that a text
// changing to another of its kind (a score, a timer) is rendered again without allocating: when it
// first draws numbers, it has the font size checked for composing them (see GlyphCache; not for
// best fit, whose size follows the text), so the check is part of building a scene. The static
// functions make and drop that memory each time.
#include <string_view>
#include <vector>

#include "RichText.h"
#include "TextLayout.h"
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

    // As Render, into `out` (its pixels and the texture beside it are reused when the size stays).
    void RenderInto(Bitmap& out, const TextStyle& style, std::string_view utf8, bool richText,
                    int* fittedSize = nullptr);

private:
    // A layout at one size, with the main font and the height of its lines.
    struct Laid {
        int size = 0;
        TTF_Font* font = nullptr;
        const TextLayout* layout = nullptr;
        int lineHeight = 0;
        int Height() const { return static_cast<int>(layout->Lines().size()) * lineHeight; }
    };
    void ParseRuns(std::string_view utf8, bool richText);
    bool Lay(const TextStyle& style, int size, float spacing, TextLayout& into, Laid& laid);
    bool LayFitted(const TextStyle& style, Laid& laid);

    std::vector<TextRun> runs_;
    RichText::Scratch parse_;
    TextLayout layouts_[2];  // best fit keeps the best so far in one while it tries the other
    std::string piece_;      // SDL_ttf wants zero-terminated strings
};
