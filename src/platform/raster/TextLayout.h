#pragma once
// Breaks colour runs into lines for one font: at '\n' and, with a wrap width, at spaces, breaking a
// word by characters when it is wider than a line on its own. Spaces at the end of a line take no
// room; spaces at the start of a wrapped line are dropped. Pieces keep their run's colour and
// are split where the font changes (characters the main font lacks go to a fallback font) and
// around right-to-left words, which are shaped right to left as one piece.
#include <SDL_ttf.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RichText.h"

class FontLibrary;
class GlyphCache;

// The writing a piece is shaped as; Arabic and Hebrew go right to left.
enum class TextScript { Default, Arabic, Hebrew };

class TextLayout {
public:
    struct Piece {
        size_t begin = 0, end = 0;  // bytes of Text()
        size_t run = 0;             // index into the runs given to Build
        int x = 0, width = 0;       // pixels from the line's start
        TTF_Font* font = nullptr;
        TextScript script = TextScript::Default;
    };
    // Sets a font's direction and script for one piece and back to left to right after.
    class Shaping {
    public:
        Shaping(TTF_Font* font, TextScript script);
        ~Shaping();
        Shaping(const Shaping&) = delete;
        Shaping& operator=(const Shaping&) = delete;
    private:
        TTF_Font* font_;
        bool changed_;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };

    // The runs' text is copied; the library's fonts at pixelSize must stay open while the layout is
    // used. wrapWidth 0 = no wrapping.
    TextLayout(FontLibrary& fonts, int pixelSize, const std::vector<TextRun>& runs, int wrapWidth);
    TextLayout() = default;
    // Lays out anew, keeping the memory of the layout before: text of a size seen before (a score
    // that changes) is laid out without allocating.
    void Build(FontLibrary& fonts, int pixelSize, const std::vector<TextRun>& runs, int wrapWidth);

    const std::string& Text() const { return text_; }
    std::span<const Line> Lines() const { return {lines_.data(), lineCount_}; }
    int Width() const;

private:
    // A stretch of text of one run, font and script.
    struct Segment {
        size_t begin = 0;
        size_t run = 0;
        TTF_Font* font = nullptr;
        TextScript script = TextScript::Default;
    };
    void SplitSegments(FontLibrary& fonts, int pixelSize);
    void JoinRightToLeftWords();
    size_t SegmentEnd(size_t i) const { return i + 1 < segments_.size() ? segments_[i + 1].begin : text_.size(); }
    int MeasureOne(size_t begin, size_t end, TTF_Font* font, TextScript script);
    // Appends text_[begin, end) to the last line and returns the line's new width; with commit
    // false only the width is worked out (to test whether it would fit).
    int Place(size_t begin, size_t end, bool commit);
    void PlaceWord(size_t spaceBegin, size_t wordBegin, size_t wordEnd);
    void PlaceBrokenWord(size_t begin, size_t end);
    size_t SegmentAt(size_t pos) const;
    void NewLine();
    Line& CurrentLine() { return lines_[lineCount_ - 1]; }

    int wrapWidth_ = 0;
    TTF_Font* mainFont_ = nullptr;
    GlyphCache* glyphs_ = nullptr;  // measures the main font's numbers without SDL_ttf
    std::string text_;
    std::vector<size_t> runStarts_;  // byte offset where each run begins in text_
    std::vector<Segment> segments_;  // in text order, covering text_
    std::vector<Line> lines_;  // the first lineCount_ are this layout's; the rest keep their memory
    size_t lineCount_ = 0;
    std::vector<size_t> bounds_;  // character ends of a word broken over lines
    std::string scratch_;  // SDL_ttf wants zero-terminated strings
};
