#include "TextLayout.h"

#include <algorithm>

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

TextLayout::TextLayout(TTF_Font* font, const std::vector<TextRun>& runs, int wrapWidth)
    : font_(font), wrapWidth_(std::max(0, wrapWidth)) {
    for (const TextRun& run : runs) {
        runStarts_.push_back(text_.size());
        for (char c : run.text) {
            if (c == '\r') continue;  // CRLF files: the '\n' alone breaks the line
            text_.push_back(c == '\t' ? ' ' : c);
        }
    }
    NewLine();
    const size_t n = text_.size();
    size_t pos = 0;
    while (pos < n) {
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
        PlaceWord(pos, wordBegin, wordEnd);
        pos = wordEnd;
    }
}

int TextLayout::Width() const {
    int w = 0;
    for (const Line& line : lines_) w = std::max(w, line.width);
    return w;
}

size_t TextLayout::RunAt(size_t pos) const {
    auto it = std::upper_bound(runStarts_.begin(), runStarts_.end(), pos);
    return it == runStarts_.begin() ? 0 : static_cast<size_t>(it - runStarts_.begin()) - 1;
}

int TextLayout::MeasureOne(size_t begin, size_t end) {
    scratch_.assign(text_, begin, end - begin);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextLayout::Place(size_t begin, size_t end, bool commit) {
    Line& line = lines_.back();
    int width = line.width;
    bool first = true;
    for (size_t r = RunAt(begin); r < runStarts_.size() && runStarts_[r] < end; ++r) {
        const size_t a = std::max(begin, runStarts_[r]);
        const size_t b = std::min(end, r + 1 < runStarts_.size() ? runStarts_[r + 1] : text_.size());
        if (a >= b) continue;
        Piece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
        // Text continuing the previous piece is measured as one string, so kerning stays right.
        if (first && last && last->end == a && last->run == r) {
            const int w = MeasureOne(last->begin, b);
            width = last->x + w;
            if (commit) {
                last->end = b;
                last->width = w;
            }
        } else {
            const int w = MeasureOne(a, b);
            if (commit) line.pieces.push_back({a, b, r, width, w});
            width += w;
        }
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
    if (!lines_.back().pieces.empty()) {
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
    std::vector<size_t> bounds;  // character ends after `begin`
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
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (Place(start, bounds[mid], false) <= wrapWidth_) lo = mid + 1; else hi = mid;
        }
        const size_t take = std::max(lo, from + 1) - 1;
        Place(start, bounds[take], true);
        start = bounds[take];
        from = take + 1;
        if (start < end) NewLine();
    }
}
