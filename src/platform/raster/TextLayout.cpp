/*
 * Turns coloured runs into lines of positioned pieces. Build joins the runs into text_, cuts that
 * into segments of one run, font and script, then walks it word by word (or line by line without
 * wrapping). Place does the measuring and appending; PlaceWord and PlaceBrokenWord call it first
 * as a trial and then to commit. Pieces and segments hold byte offsets into text_, so they are
 * valid only until the next Build. Vectors are cleared, not freed, which lets a later Build reuse
 * their memory.
 */
#include "TextLayout.h"

#include <algorithm>

#include "FontLibrary.h"
#include "GlyphCache.h"

namespace {
// UTF-8 bytes of the form 10xxxxxx, which never start a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The code point starting at text[pos]; pos moves past it. Damaged bytes read as U+FFFD.
char32_t Decode(const std::string& text, size_t& pos) {
    // Consumes at least one byte, so loops over the text always advance. When a sequence breaks
    // off, pos stays on the byte that did not belong to it, and that byte is decoded next.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Keeps the payload bits of the lead byte. For C3 A9: extra = 1, C3 & 1F = 3, then (3 << 6) |
    // 29 = E9 (all hexadecimal).
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || !IsContinuation(text[pos])) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return extra == 0 ? 0xFFFD : cp;
}

// Spaces, ASCII digits and punctuation count as Default, so inside Arabic or Hebrew text they
// start segments of their own until JoinRightToLeftWords merges the spaces.
TextScript ScriptOf(char32_t cp) {
    if ((cp >= 0x0590 && cp <= 0x05FF) || (cp >= 0xFB1D && cp <= 0xFB4F)) return TextScript::Hebrew;
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
        (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
        return TextScript::Arabic;
    return TextScript::Default;
}
} // namespace

TextLayout::Shaping::Shaping(TTF_Font* font, TextScript script)
    : font_(font), changed_(font && script != TextScript::Default) {
    // Default text leaves the font untouched, and so does a null font; the destructor relies on
    // the same flag.
    if (!changed_) return;
    TTF_SetFontDirection(font_, TTF_DIRECTION_RTL);
    TTF_SetFontScriptName(font_, script == TextScript::Arabic ? "Arab" : "Hebr");
}

TextLayout::Shaping::~Shaping() {
    // The font is shared by pieces of different scripts. Without the reset, the next Default piece
    // would be measured or drawn from right to left.
    if (!changed_) return;
    TTF_SetFontDirection(font_, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font_, "Zzzz");  // HarfBuzz's unknown script, SDL_ttf's default
}

TextLayout::TextLayout(FontLibrary& fonts, int pixelSize, const std::vector<TextRun>& runs, int wrapWidth) {
    Build(fonts, pixelSize, runs, wrapWidth);
}

void TextLayout::NewLine() {
    // Lines left from an earlier Build are taken again before the vector grows. Growing can move
    // the lines, so a reference from CurrentLine() must not be held across this call.
    if (lineCount_ == lines_.size()) lines_.emplace_back();
    Line& line = lines_[lineCount_++];
    line.pieces.clear();
    line.width = 0;
}

void TextLayout::Build(FontLibrary& fonts, int pixelSize, const std::vector<TextRun>& runs, int wrapWidth) {
    // A negative width counts as 0, which means no wrapping.
    wrapWidth_ = std::max(0, wrapWidth);
    text_.clear();
    runStarts_.clear();
    segments_.clear();
    lineCount_ = 0;
    mainFont_ = fonts.Get(pixelSize);
    glyphs_ = fonts.Glyphs(pixelSize);
    for (const TextRun& run : runs) {
        // Noted before the text is added: an empty run gets the same start as the next one and
        // therefore no segment.
        runStarts_.push_back(text_.size());
        for (char c : run.text) {
            if (c == '\r') continue;  // CRLF files: the '\n' alone breaks the line
            text_.push_back(c == '\t' ? ' ' : c);
        }
    }
    // The order matters: segments need the complete text_ and runStarts_, joining needs the
    // segments, and Place needs both the segments and an open line. Opening that line here also
    // gives an empty text one line.
    SplitSegments(fonts, pixelSize);
    JoinRightToLeftWords();
    NewLine();
    const size_t n = text_.size();
    size_t pos = 0;
    while (pos < n) {
        // Each '\n' opens a line, so "a\n" has two lines, the second without pieces.
        if (text_[pos] == '\n') {
            NewLine();
            ++pos;
            continue;
        }
        if (wrapWidth_ == 0) {
            // No wrapping: the whole line at once, without its trailing spaces.
            size_t end = std::min(text_.find('\n', pos), n);
            size_t last = end;
            while (last > pos && text_[last - 1] == ' ') --last;
            // A line of nothing but spaces places no piece, yet pos still moves to its end.
            if (last > pos) Place(pos, last, true);
            pos = end;
            continue;
        }
        // Spaces are only placed together with the word after them, so they never end a line.
        const size_t wordBegin = std::min(text_.find_first_not_of(' ', pos), n);
        if (wordBegin == n || text_[wordBegin] == '\n') {
            pos = wordBegin;
            continue;
        }
        const size_t wordEnd = std::min(text_.find_first_of(" \n", wordBegin), n);
        // The spaces from pos on go along, since only PlaceWord knows whether the word stays on
        // this line.
        PlaceWord(pos, wordBegin, wordEnd);
        pos = wordEnd;
    }
}

int TextLayout::Width() const {
    int w = 0;
    for (const Line& line : Lines()) w = std::max(w, line.width);
    return w;
}

void TextLayout::SplitSegments(FontLibrary& fonts, int pixelSize) {
    TTF_Font* main = fonts.Get(pixelSize);
    for (size_t r = 0; r < runStarts_.size(); ++r) {
        const size_t end = r + 1 < runStarts_.size() ? runStarts_[r + 1] : text_.size();
        for (size_t pos = runStarts_[r]; pos < end;) {
            const size_t at = pos;
            const char32_t cp = Decode(text_, pos);
            // ASCII takes the main font without asking for a fallback.
            TTF_Font* font = cp < 0x80 ? main : fonts.FontFor(cp, pixelSize);
            const TextScript script = ScriptOf(cp);
            const Segment* last = segments_.empty() ? nullptr : &segments_.back();
            if (!last || last->run != r || last->font != font || last->script != script)
                segments_.push_back({at, r, font, script});
        }
    }
}

// Spaces between two right-to-left words belong to them, so "word1 word2" is shaped as one piece
// and reads from the right.
void TextLayout::JoinRightToLeftWords() {
    // After a merge i stays put, so the grown segment is compared with what follows: word, space,
    // word, space, word shrinks from 5 segments to 3 and then to 1. A change of run, and so
    // possibly of colour, stops the merge.
    for (size_t i = 1; i + 1 < segments_.size();) {
        const Segment &before = segments_[i - 1], &gap = segments_[i], &after = segments_[i + 1];
        const bool onlySpaces = text_.find_first_not_of(' ', gap.begin) >= SegmentEnd(i);
        if (before.script != TextScript::Default && onlySpaces && gap.run == before.run &&
            after.run == before.run && after.font == before.font && after.script == before.script)
            segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(i),
                            segments_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        else
            ++i;
    }
}

size_t TextLayout::SegmentAt(size_t pos) const {
    // Finds the last segment starting at or before pos: with starts 0, 5, 9 and pos = 7 the search
    // stops at 9, and one back is index 1.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), pos,
                               [](size_t p, const Segment& s) { return p < s.begin; });
    return it == segments_.begin() ? 0 : static_cast<size_t>(it - segments_.begin()) - 1;
}

int TextLayout::MeasureOne(size_t begin, size_t end, TTF_Font* font, TextScript script) {
    if (!font) return 0;
    int w = 0, h = 0;
    // The glyph cache is tried first, for Default text in the main font only; when it declines,
    // SDL_ttf measures the string.
    if (font == mainFont_ && script == TextScript::Default && glyphs_ &&
        glyphs_->Measure(std::string_view(text_).substr(begin, end - begin), w))
        return w;
    scratch_.assign(text_, begin, end - begin);
    const Shaping shaping(font, script);
    // Measured while `shaping` is alive, so the width is that of the text as it will be drawn. A
    // failure counts as width 0.
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextLayout::Place(size_t begin, size_t end, bool commit) {
    Line& line = CurrentLine();
    int width = line.width;
    bool first = true;
    // One pass per segment touched by [begin, end); a and b are the part of it inside the range.
    for (size_t i = SegmentAt(begin); i < segments_.size() && segments_[i].begin < end; ++i) {
        const Segment& seg = segments_[i];
        const size_t a = std::max(begin, seg.begin);
        const size_t b = std::min(end, SegmentEnd(i));
        if (a >= b) continue;
        Piece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
        // Text continuing the previous piece is measured as one string, so kerning stays right.
        if (first && last && last->end == a && last->run == seg.run && last->font == seg.font &&
            last->script == seg.script) {
            const int w = MeasureOne(last->begin, b, seg.font, seg.script);
            // The joined string is measured from the piece's start, so its width replaces the old
            // one instead of being added. If "ab" was 20 wide at x = 5 and "abc" measures 29, the
            // line ends at 34.
            width = last->x + w;
            if (commit) {
                last->end = b;
                last->width = w;
            }
        } else {
            const int w = MeasureOne(a, b, seg.font, seg.script);
            if (commit) line.pieces.push_back({a, b, seg.run, width, w, seg.font, seg.script});
            width += w;
        }
        // Only the first part can continue the line's last piece; later parts begin where run,
        // font or script changes.
        first = false;
    }
    if (commit) line.width = width;
    return width;
}

void TextLayout::PlaceWord(size_t spaceBegin, size_t wordBegin, size_t wordEnd) {
    if (Place(spaceBegin, wordEnd, false) <= wrapWidth_) {
        Place(spaceBegin, wordEnd, true);
        return;
    }
    // On an empty line a break would gain nothing, so the word is broken where it stands, together
    // with the spaces before it.
    if (!CurrentLine().pieces.empty()) {
        NewLine();  // the spaces before the word go with the break
        spaceBegin = wordBegin;
        if (Place(wordBegin, wordEnd, false) <= wrapWidth_) {
            Place(wordBegin, wordEnd, true);
            return;
        }
    }
    PlaceBrokenWord(spaceBegin, wordEnd);
}

void TextLayout::PlaceBrokenWord(size_t begin, size_t end) {
    std::vector<size_t>& bounds = bounds_;  // character ends after `begin`
    bounds.clear();
    // Steps over whole UTF-8 sequences, so a break never falls inside a character.
    for (size_t p = begin; p < end;) {
        ++p;
        while (p < end && IsContinuation(text_[p])) ++p;
        bounds.push_back(p);
    }
    size_t from = 0;  // index into bounds of the first character not yet placed
    size_t start = begin;
    while (start < end) {
        // The most characters that fit; at least one, so a line narrower than a glyph still ends.
        size_t lo = from, hi = bounds.size();
        // Halving relies on the width not shrinking as characters are added. lo ends on the first
        // index that does not fit.
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (Place(start, bounds[mid], false) <= wrapWidth_) lo = mid + 1; else hi = mid;
        }
        // With from = 0 and three characters fitting, lo = 3 and take = 2, the end of the third.
        // If none fits, lo = from and take = from, so one character is placed anyway.
        const size_t take = std::max(lo, from + 1) - 1;
        Place(start, bounds[take], true);
        start = bounds[take];
        from = take + 1;
        // No new line after the last part: the next word may still fit behind it.
        if (start < end) NewLine();
    }
}
