/*
 * Measures and renders text through SDL_ttf and judges the result by geometry and ink, not by
 * stored images, so that the checks can hold for whichever font the machine has. The main fixture
 * prepares a style of size 20 and skips when there is no font, and the expectations are phrased in
 * line heights or in widths measured from other strings. Several tests build a FontLibrary of
 * their own to try a missing font, the environment variable, fallback fonts and characters that no
 * font has. Style objects refer to such a library by pointer, so it has to outlive the rendering.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "LogCapture.h"
#include "platform/raster/FontLibrary.h"
#include "platform/raster/TextRasterizer.h"

namespace {
constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog";

class TextRasterizerTest : public LogCaptureTest {
protected:
    void SetUp() override {
        LogCaptureTest::SetUp();
        // GTEST_SKIP returns from this function only, and the framework then leaves out the test
        // body. A derived SetUp carries on after the call and has to ask IsSkipped itself.
        if (!FontLibrary::Default().Available()) GTEST_SKIP() << "no font on this machine";
        style_.fontSize = 20;
    }
    // Follows the current style_.fontSize, so a test that changes the size gets the new line step.
    // It needs an available font, which SetUp has made sure of.
    int LineHeight() const { return TTF_FontLineSkip(FontLibrary::Default().Get(style_.fontSize)); }
    TextStyle style_;
};

// The start values lie outside any bitmap, so the first pixel found replaces both. With a count of
// 0 they mean nothing, so check the count before using them.
struct Ink {
    int count = 0, minX = 1 << 30, maxX = -1;
};

// Where the clearly visible pixels of rows [y0, y1) are.
Ink InkIn(const Bitmap& b, int y0, int y1) {
    Ink ink;
    // The range may run past the last row, since the loop also stops at the bitmap's height.
    // Pixels at half alpha or less do not count as ink, so faint rims are left out.
    for (int y = y0; y < y1 && y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y).a > 0.5f) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            }
    return ink;
}
} // namespace

TEST_F(TextRasterizerTest, WrapsIntoMoreLinesForNarrowerWidths) {
    struct Case { int wrapWidth; int minLines; int maxLines; };
    // A width of 0 means no wrapping. The order matters: each case must give more lines than the
    // one before, so the widths go from unlimited down to the narrowest.
    const Case cases[] = {{0, 1, 1}, {260, 2, 3}, {120, 3, 6}, {30, 10, 45}};  // 30 px breaks words
    int previousLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrapWidth);
        style_.wrapWidth = c.wrapWidth;
        const Vector2 size = TextRasterizer::Measure(style_, kSentence, false);
        const int lines = static_cast<int>(size.y) / LineHeight();
        // The division above drops any remainder, so multiplying back shows that the height is a
        // whole number of lines.
        EXPECT_EQ(static_cast<int>(size.y), lines * LineHeight());
        EXPECT_GE(lines, c.minLines);
        EXPECT_LE(lines, c.maxLines);
        EXPECT_GT(lines, previousLines);
        previousLines = lines;
        if (c.wrapWidth > 0) {
            EXPECT_LE(size.x, c.wrapWidth);
        }
        const Bitmap b = TextRasterizer::Render(style_, kSentence, false);
        EXPECT_EQ(b.Width(), static_cast<int>(size.x));
        EXPECT_EQ(b.Height(), static_cast<int>(size.y));
        EXPECT_GT(InkIn(b, (lines - 1) * LineHeight(), lines * LineHeight()).count, 0) << "last line drawn";
    }
}

TEST_F(TextRasterizerTest, NewlinesBreakAndSpacingScalesLines) {
    const Vector2 one = TextRasterizer::Measure(style_, "ab", false);
    // "\r\n" counts as a single break, so this is three lines and not four.
    EXPECT_EQ(TextRasterizer::Measure(style_, "ab\nab\r\nab", false).y, 3 * one.y);
    EXPECT_EQ(TextRasterizer::Measure(style_, "ab   \n", false).x, one.x) << "trailing spaces take no room";
    // Two spare pixels leave room for "ab" but not for a third letter beside it.
    style_.wrapWidth = static_cast<int>(one.x) + 2;
    // Spaces go with the wrap, also before a word too long for a line.
    EXPECT_EQ(TextRasterizer::Measure(style_, "ab   ab", false), Vector2(one.x, 2 * one.y));
    // The long word starts on a fresh line and is cut into pairs: one line for the first "ab" and
    // four for the eight letters make 5.
    EXPECT_EQ(TextRasterizer::Measure(style_, "ab   abababab", false), Vector2(one.x, 5 * one.y));
    style_.wrapWidth = 0;
    style_.lineSpacing = 2;
    // Two lines, each with its step doubled, come to four times the single height measured before.
    EXPECT_NEAR(TextRasterizer::Measure(style_, "ab\nab", false).y, 4 * one.y, 2);
}

TEST_F(TextRasterizerTest, AlignsLinesWithinTheWidestLine) {
    // Which side of the short first line has the smaller gap to the bitmap's edge.
    enum class Side { Left, Even, Right };
    struct Case { TextAlign align; Side tight; };
    const Case cases[] = {{TextAlign::Left, Side::Left}, {TextAlign::Center, Side::Even}, {TextAlign::Right, Side::Right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        style_.align = c.align;
        // Without a wrap width the longest line sets the bitmap's width, so the row of W touches
        // both sides and the short "ii" shows the alignment.
        const Bitmap b = TextRasterizer::Render(style_, "ii\nWWWWWWWWWW", false);
        const Ink first = InkIn(b, 0, LineHeight());
        ASSERT_GT(first.count, 0);
        const int leftGap = first.minX, rightGap = b.Width() - 1 - first.maxX;
        // The bitmap has to be wide enough that a gap of 3 pixels and one of a third of the width
        // cannot be confused.
        ASSERT_GT(b.Width(), 100);
        switch (c.tight) {
        case Side::Left: EXPECT_LE(leftGap, 3); break;
        case Side::Right: EXPECT_LE(rightGap, 3); break;
        case Side::Even: EXPECT_NEAR(leftGap, rightGap, 3); break;
        }
        // Rules out a first line that spans the bitmap, where both gaps would be small and every
        // side would seem to match.
        EXPECT_GT(std::max(leftGap, rightGap), b.Width() / 3);
    }
}

TEST_F(TextRasterizerTest, ColourRunsKeepTheirColourAcrossWraps) {
    style_.color = Color::White();
    style_.wrapWidth = 60;
    // At 60 pixels each HHH takes a line of its own, so the red run covers the first two lines and
    // the base colour the third.
    const Bitmap b = TextRasterizer::Render(style_, "<color=#FF0000FF>HHH HHH</color> HHH", true);
    const int lh = LineHeight();
    ASSERT_EQ(b.Height(), 3 * lh);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const bool red = line < 2;
        int inked = 0;
        for (int y = line * lh; y < (line + 1) * lh; ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const Color c = b.GetPixel(x, y);
                if (c.a < 0.5f) continue;
                ++inked;
                EXPECT_NEAR(c.r, 1, 0.02f);
                // Red and white both have a full red channel, so only green and blue can tell them
                // apart, and green is 0 on the first two lines and 1 on the third.
                EXPECT_NEAR(c.g, red ? 0 : 1, 0.02f);
            }
        EXPECT_GT(inked, 0);
    }
    // Without rich text the tags are ordinary characters.
    style_.wrapWidth = 0;
    // Read as ordinary text, the two tags add 17 + 8 = 25 characters to the three letters, so
    // twice the width is an easy bound.
    EXPECT_GT(TextRasterizer::Measure(style_, "<color=#FF0000FF>HHH</color>", false).x,
              2 * TextRasterizer::Measure(style_, "<color=#FF0000FF>HHH</color>", true).x);
}

TEST_F(TextRasterizerTest, BaseAlphaFadesEveryRun) {
    style_.color = Color(1, 1, 1, 0.5f);
    const Bitmap b = TextRasterizer::Render(style_, "H<color=#00FF00>H</color>", true);
    // The green tag gives no alpha and is opaque on its own. If either run ignored the base alpha,
    // its solid pixels would push this maximum to 1.
    float maxAlpha = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) maxAlpha = std::max(maxAlpha, b.GetPixel(x, y).a);
    EXPECT_NEAR(maxAlpha, 0.5f, 0.02f);
}

TEST_F(TextRasterizerTest, EuropeanAndCyrillicTextRenders) {
    struct Case { const char* text; Uint32 needs; };
    const Case cases[] = {
        {"Größe", 0x00DF}, {"¿Mañana?", 0x00F1}, {"Ça été", 0x00C7}, {"São João", 0x00E3}, {"Привет, мир", 0x0416},
    };
    TTF_Font* font = FontLibrary::Default().Get(style_.fontSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The font is asked directly, because a character it lacks can still be drawn as a box,
        // and the box's ink might satisfy the count below.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c.needs));
        const Bitmap b = TextRasterizer::Render(style_, c.text, false);
        ASSERT_FALSE(b.Empty());
        EXPECT_GT(InkIn(b, 0, b.Height()).count, 20);
    }
    // A long Cyrillic word breaks between characters, never inside one.
    style_.wrapWidth = 40;
    // The word has 21 letters and no space, so it can keep to 40 pixels only by being split. Each
    // letter takes two bytes in UTF-8, and a cut between those bytes would destroy it.
    const Bitmap word = TextRasterizer::Render(style_, "Достопримечательность", false);
    EXPECT_GT(word.Height(), 3 * LineHeight());
    EXPECT_LE(word.Width(), 40);
    EXPECT_EQ(Count(LogLevel::Warning), 0);
}

TEST_F(TextRasterizerTest, BestFitShrinksUntilTheTextFits) {
    style_.fontSize = 40;
    style_.wrapWidth = 200;
    style_.maxHeight = 60;
    // Measured before this test sets a minimum size, so nothing shrinks yet. Without a proven
    // overflow the fitting checks below would show nothing.
    const Vector2 unfitted = TextRasterizer::Measure(style_, kSentence, false);
    ASSERT_GT(unfitted.y, 60) << "the case needs text that overflows at full size";

    style_.minFontSize = 8;
    const int fitted = TextRasterizer::FittedFontSize(style_, kSentence, false);
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    const Bitmap b = TextRasterizer::Render(style_, kSentence, false);
    EXPECT_LE(b.Height(), 60);
    EXPECT_LE(b.Width(), 200);
    // The largest size that fits: one pixel more must overflow.
    TextStyle bigger = style_;
    // One size up is measured with the minimum set to 0, which turns fitting off. Otherwise
    // Measure would shrink the text again and the overflow would not show.
    bigger.fontSize = fitted + 1;
    bigger.minFontSize = 0;
    EXPECT_GT(TextRasterizer::Measure(bigger, kSentence, false).y, 60);

    style_.minFontSize = 30;  // cannot fit: stops at the minimum
    EXPECT_EQ(TextRasterizer::FittedFontSize(style_, kSentence, false), 30);
    style_.minFontSize = 8;
    EXPECT_EQ(TextRasterizer::FittedFontSize(style_, "short", false), 40) << "text that fits keeps its size";
}

TEST_F(TextRasterizerTest, OddStylesStillRender) {
    struct Case { const char* name; int fontSize; float lineSpacing; int wrapWidth; int warnings; };
    // A size or spacing that cannot be used raises one warning and the text still draws, while a
    // negative wrap width raises none. NaN has its own row because comparisons with it are false,
    // so it can slip through a plain range check.
    const Case cases[] = {
        {"zero size", 0, 1, 0, 1},
        {"huge size", 100000, 1, 0, 1},
        {"NaN spacing", 20, std::nanf(""), 0, 1},
        {"negative spacing", 20, -3, 0, 1},
        {"negative wrap", 20, 1, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        TextStyle s;
        s.fontSize = c.fontSize;
        s.lineSpacing = c.lineSpacing;
        s.wrapWidth = c.wrapWidth;
        EXPECT_FALSE(TextRasterizer::Render(s, "Hi there", false).Empty());
        EXPECT_EQ(Count(LogLevel::Warning), c.warnings);
    }
    // Nothing visible means an empty bitmap. The second text becomes empty only because its tags
    // are read as rich text.
    EXPECT_TRUE(TextRasterizer::Render(style_, "", false).Empty());
    EXPECT_TRUE(TextRasterizer::Render(style_, "<color=#FF0000></color>", true).Empty());
}

using FontLibraryTest = LogCaptureTest;

TEST_F(FontLibraryTest, MissingFontLogsOnceAndTextIsEmpty) {
    // Four calls below meet the same missing file, yet one error is expected in total, so the
    // library has to remember that loading failed.
    FontLibrary missing("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.Available());
    EXPECT_EQ(missing.Get(20), nullptr);
    TextStyle style;
    style.fonts = &missing;
    EXPECT_TRUE(TextRasterizer::Render(style, "text", false).Empty());
    EXPECT_EQ(TextRasterizer::Measure(style, "text", false), Vector2());
    EXPECT_EQ(Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("/nonexistent/font.ttf", LogLevel::Error));
}

TEST_F(FontLibraryTest, HonoursTheFontEnvironmentVariable) {
    const std::string system = FontLibrary::FindSystemFont();
    if (system.empty()) GTEST_SKIP() << "no font on this machine";
    struct Case { std::string env; std::string expectFile; int warnings; };
    // A path that does not exist falls back to the system font with one warning. An empty value
    // counts as not set and falls back without one.
    const Case cases[] = {{system, system, 0}, {"/nonexistent/x.ttf", system, 1}, {"", system, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        Log::ClearCaptured();
        // Set before the library is constructed, so the value is in place whenever the library
        // reads it.
        setenv("VORNASK_FONT", c.env.c_str(), 1);
        FontLibrary library;
        EXPECT_TRUE(library.Available());
        EXPECT_EQ(library.FontFile(), c.expectFile);
        EXPECT_EQ(Count(LogLevel::Warning), c.warnings);
        EXPECT_NE(library.Get(12), library.Get(30));
        EXPECT_EQ(library.Get(12), library.Get(12)) << "one font per size, reused";
    }
    // Left set, the variable would be seen by libraries that later tests create in this process.
    unsetenv("VORNASK_FONT");
}

namespace {
// Asked of fontconfig itself, so a broken fallback fails these tests instead of skipping them.
bool FontconfigHas(char32_t codepoint) {
    // The pattern matches fonts whose character set contains the codepoint, and only the file is
    // requested because just the number of matches counts. The pattern keeps its own reference to
    // the set, so both have to be released here.
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, fields);
    const bool has = found && found->nfont > 0;
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(fields);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return has;
}

// Names in other scripts: the main font has no CJK, so these need a fallback font.
class GlyphFallbackTest : public TextRasterizerTest {
protected:
    void SetUp() override {
        TextRasterizerTest::SetUp();
        // The base SetUp may have skipped already. There is then no point in asking fontconfig,
        // and a second skip message would hide the real reason.
        if (IsSkipped()) return;
        if (!FontconfigHas(U'中')) GTEST_SKIP() << "no CJK font installed (tools/setup.sh installs one)";
    }
};

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    // Different sizes settle the answer at once and also keep the reads of b within its bounds.
    // After that only alpha is compared, with 0.1 of slack, so colour plays no part.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (std::abs(a.GetPixel(x, y).a - b.GetPixel(x, y).a) > 0.1f) return false;
    return true;
}

int LowestInkRow(const Bitmap& b) {
    // Goes upwards in bands of one row, so the first hit is the bottom of the text. A bitmap
    // without ink gives -1.
    for (int y = b.Height() - 1; y >= 0; --y)
        if (InkIn(b, y, y + 1).count > 0) return y;
    return -1;
}
} // namespace

TEST_F(GlyphFallbackTest, CjkCharactersDrawAsTheirOwnGlyphs) {
    // Chinese, Japanese kana, Korean hangul: each its own shape, not one shared missing-glyph box.
    const char* letters[] = {"中", "日", "あ", "ア", "한", "글"};
    // The same main font with the fallback switched off, so that the two sets of bitmaps differ
    // only in where missing characters come from.
    FontLibrary mainOnly(FontLibrary::Default().FontFile(), false);
    TextStyle without = style_;
    without.fonts = &mainOnly;
    std::vector<Bitmap> drawn, boxes;
    for (const char* letter : letters) {
        SCOPED_TRACE(letter);
        drawn.push_back(TextRasterizer::Render(style_, letter, false));
        boxes.push_back(TextRasterizer::Render(without, letter, false));
        ASSERT_FALSE(drawn.back().Empty());
        EXPECT_GT(InkIn(drawn.back(), 0, drawn.back().Height()).count, 15);
        EXPECT_EQ(drawn.back().Height(), LineHeight()) << "the main font's line height";
    }
    for (size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_FALSE(SamePixels(drawn[0], drawn[i])) << letters[i];
        // Without the fallback every letter is the same box (or nothing): what this test guards.
        EXPECT_TRUE(SamePixels(boxes[0], boxes[i])) << letters[i];
    }
}

TEST_F(GlyphFallbackTest, MixedLatinAndCjkShareOneBaselineWithoutOverlap) {
    // No spaces: a line's trailing spaces take no room, which would blur the sum below.
    const std::string latin = "Anna", cjk = "王小明", mixed = latin + cjk + "wins";
    const Bitmap b = TextRasterizer::Render(style_, mixed, false);
    const int latinWidth = static_cast<int>(TextRasterizer::Measure(style_, latin, false).x);
    const int cjkWidth = static_cast<int>(TextRasterizer::Measure(style_, cjk, false).x);
    const int winsWidth = static_cast<int>(TextRasterizer::Measure(style_, "wins", false).x);
    EXPECT_NEAR(b.Width(), latinWidth + cjkWidth + winsWidth, 2) << "each part keeps its own width";
    EXPECT_EQ(b.Height(), LineHeight());
    // The CJK glyphs are inked in their own stretch, between the Latin words.
    int cjkInk = 0;
    // One column is left out at each end so that the rims of the Latin neighbours are not counted
    // as CJK ink.
    for (int x = latinWidth + 1; x < latinWidth + cjkWidth - 1; ++x)
        for (int y = 0; y < b.Height(); ++y) cjkInk += b.GetPixel(x, y).a > 0.5f;
    EXPECT_GT(cjkInk, 3 * 20);
    // Both sit on the main font's baseline: the bottoms of "H" and of "王" (no descenders) agree.
    EXPECT_NEAR(LowestInkRow(TextRasterizer::Render(style_, "H", false)),
                LowestInkRow(TextRasterizer::Render(style_, "王", false)), 2);
    // Wrapped, a CJK word breaks between characters and no line is wider than allowed.
    style_.wrapWidth = cjkWidth / 2;
    // Half the width of three characters holds one and a half, so at least two lines are needed.
    const Bitmap wrapped = TextRasterizer::Render(style_, cjk, false);
    EXPECT_LE(wrapped.Width(), cjkWidth / 2);
    EXPECT_GE(wrapped.Height(), 2 * LineHeight());
}

TEST_F(TextRasterizerTest, CharactersNoFontHasWarnOnceAndTheRestStillDraws) {
    // The warning comes once per library, and the default one may have given it already, so the
    // count needs a fresh library.
    FontLibrary library(FontLibrary::Default().FontFile());
    style_.fonts = &library;
    Log::ClearCaptured();
    // U+10FFFD is a private-use character that no installed font draws.
    const Bitmap b = TextRasterizer::Render(style_, "ab\U0010FFFDcd", false);
    // Repeats the unknown character and adds another one. Neither may bring a second warning.
    TextRasterizer::Render(style_, "x\U0010FFFD\U0010FFFC", false);
    EXPECT_GT(InkIn(b, 0, b.Height()).count, 4 * 15);
    // Wider than "abcd" alone, so the unknown character still takes up room and is not dropped.
    EXPECT_GT(b.Width(), static_cast<int>(TextRasterizer::Measure(style_, "abcd", false).x));
    EXPECT_EQ(Count(LogLevel::Warning), 1) << "one line per library, not one per text";
}

namespace {
// How unlike `letter` the columns of `word` are, with the letter put at its left or right end.
float Unlikeness(const Bitmap& word, const Bitmap& letter, bool atRight) {
    // A lower sum means a better match, so results are useful only when compared with each other.
    // The letter must not be wider than the word, or the shift would be negative.
    const int dx = atRight ? word.Width() - letter.Width() : 0;
    float sum = 0;
    for (int y = 0; y < std::min(word.Height(), letter.Height()); ++y)
        for (int x = 0; x < letter.Width(); ++x) sum += std::abs(word.GetPixel(x + dx, y).a - letter.GetPixel(x, y).a);
    return sum;
}
} // namespace

TEST_F(TextRasterizerTest, RightToLeftWordsReadFromTheRight) {
    // Hebrew letters keep their shape in a word, so the first one written must be found at the right.
    // In a left-to-right sentence the Hebrew name is still read from its right end.
    for (const char* text : {"שלום", "Dan שלום"}) {
        SCOPED_TRACE(text);
        const Bitmap word = TextRasterizer::Render(style_, text, false);
        const Bitmap first = TextRasterizer::Render(style_, "ש", false);
        EXPECT_LT(Unlikeness(word, first, true), Unlikeness(word, first, false));
    }
    // The last letter is looked for at the left end of the Hebrew word alone, because "Dan" stands
    // there in the mixed sentence.
    const Bitmap word = TextRasterizer::Render(style_, "שלום", false);
    const Bitmap last = TextRasterizer::Render(style_, "ם", false);
    EXPECT_LT(Unlikeness(word, last, false), Unlikeness(word, last, true));
    // Two words read right to left as a whole: "אב גד" puts the first word at the right.
    const Bitmap two = TextRasterizer::Render(style_, "אב גד", false);
    EXPECT_LT(Unlikeness(two, TextRasterizer::Render(style_, "אב", false), true),
              Unlikeness(two, TextRasterizer::Render(style_, "אב", false), false));
}
