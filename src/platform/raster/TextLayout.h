#pragma once
// Breaks colour runs into lines for one font: at '\n' and, with a wrap width, at spaces, breaking a
// word by characters when it is wider than a line on its own. Spaces at the end of a line take no
// room; spaces at the start of a wrapped line are dropped. Pieces keep their run's colour.
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "RichText.h"

class TextLayout {
public:
    struct Piece {
        size_t begin = 0, end = 0;  // bytes of Text()
        size_t run = 0;             // index into the runs given to Build
        int x = 0, width = 0;       // pixels from the line's start
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };

    // The runs' text is copied; `font` must stay open while the layout is used. wrapWidth 0 = no
    // wrapping.
    TextLayout(TTF_Font* font, const std::vector<TextRun>& runs, int wrapWidth);

    const std::string& Text() const { return text_; }
    const std::vector<Line>& Lines() const { return lines_; }
    int Width() const;

private:
    int MeasureOne(size_t begin, size_t end);
    // Appends text_[begin, end) to the last line and returns the line's new width; with commit
    // false only the width is worked out (to test whether it would fit).
    int Place(size_t begin, size_t end, bool commit);
    void PlaceWord(size_t spaceBegin, size_t wordBegin, size_t wordEnd);
    void PlaceBrokenWord(size_t begin, size_t end);
    size_t RunAt(size_t pos) const;
    void NewLine() { lines_.emplace_back(); }

    TTF_Font* font_;
    int wrapWidth_;
    std::string text_;
    std::vector<size_t> runStarts_;  // byte offset where each run begins in text_
    std::vector<Line> lines_;
    std::string scratch_;  // SDL_ttf wants zero-terminated strings
};
