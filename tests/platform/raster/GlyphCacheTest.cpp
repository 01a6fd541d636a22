/*
 * Compares text whose numbers are composed from cached glyphs with the same text drawn wholly by
 * SDL_ttf, and demands identical bytes. Two font libraries on the same file make this possible:
 * one offers a glyph cache per size, the other none. A cache composes only after its size has been
 * checked, and the later tests pin down when that check happens. They also cover what is refused
 * afterwards: letters, empty text and characters whose pairs differ from SDL_ttf's drawing.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/raster/FontLibrary.h"
#include "platform/raster/GlyphCache.h"
#include "platform/raster/TextRasterizer.h"

namespace {
const int kSizes[] = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 54,
                      60, 66, 72, 80, 90, 100, 110, 120};

// A font whose slash overlaps its neighbours, so that pairs with it must fail the check; empty
// when not installed.
std::string SlashOverlappingFont() {
    const std::string file = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
    return std::filesystem::exists(file) ? file : std::string();
}

class GlyphCacheTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running at all, so the tests can use the default font
    // file without asking again.
    void SetUp() override {
        if (!FontLibrary::Default().Available()) GTEST_SKIP() << "no font on this machine";
    }
    // The same font twice: one composing numbers, one drawing everything through SDL_ttf.
    FontLibrary composing_{FontLibrary::Default().FontFile()};
    // With the last argument false, Glyphs returns null and nothing is composed.
    FontLibrary reference_{FontLibrary::Default().FontFile(), true, false};
};

bool SameBytes(const Bitmap& a, const Bitmap& b) {
    // The sizes are compared first because memcmp reads width * height * 4 bytes from both
    // bitmaps, and a smaller second one would be read past its end.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Width()) * a.Height() * 4) == 0;
}
} // namespace

TEST_F(GlyphCacheTest, ComposedNumbersAreSdlTtfsOwnPixels) {
    // Scores, timers and the punctuation around numbers, with what shares a text with them.
    const char* texts[] = {"0", "7", "12", "13", "100", "0:42", "0:41", "12:05", "-3", "+15", "3/5", "99%",
                           "(7)", "1, 2, 3", "4.5", "12 - 13", "?", "#1", "= 42!", " 8 ", "11111", "1234567890",
                           "<color=#FF3366FF>12</color> 13", "<color=#33CC33FF>0:42</color>",
                           "Score: 12", "AV To 10", "Привет 12", "مرحبا 3", "中文 42", "7\n8",
                           "1 2 3 4 5 6 7 8 9 10 11 12"};
    const Color colours[] = {Color::White(), Color(0.2f, 0.6f, 1.f, 0.5f)};
    std::vector<std::string> files{FontLibrary::Default().FontFile()};
    if (!SlashOverlappingFont().empty()) files.push_back(SlashOverlappingFont());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        FontLibrary composing(file), reference(file, true, false);
        int composedSizes = 0;
        for (const int px : kSizes) {
            SCOPED_TRACE("size " + std::to_string(px));
            // Running the check up front means the texts below are composed from their first
            // drawing where the font allows it, instead of depending on which text comes first.
            ASSERT_TRUE(composing.Glyphs(px)->Check());
            if (composing.Glyphs(px)->Compose("0:42", 0xFFFFFF, false)) ++composedSizes;
            for (const char* text : texts)
                for (const Color& colour : colours)
                    for (const TextAlign align : {TextAlign::Left, TextAlign::Center}) {
                        SCOPED_TRACE(text);
                        TextStyle style;
                        style.fontSize = px;
                        style.color = colour;
                        style.align = align;
                        // The length is counted in bytes and includes colour tags, so the tagged
                        // texts and the long row of numbers are wrapped. At size 20 they get 60
                        // pixels, which forces line breaks into the comparison.
                        style.wrapWidth = std::strlen(text) > 20 ? px * 3 : 0;
                        style.fonts = &composing;
                        const Bitmap composed = TextRasterizer::Render(style, text, true);
                        const float measured = TextRasterizer::Measure(style, text, true).x;
                        style.fonts = &reference;
                        const Bitmap drawn = TextRasterizer::Render(style, text, true);
                        EXPECT_TRUE(SameBytes(composed, drawn));
                        // Measuring takes its own path through the cache, so its width is held
                        // against the reference drawing as well.
                        EXPECT_EQ(measured, static_cast<float>(drawn.Width()));
                    }
        }
        // Guards against a check that turns everything down: both fonts compose their digits.
        EXPECT_GE(composedSizes, static_cast<int>(std::size(kSizes)) - 2);
    }
}

TEST_F(GlyphCacheTest, ChecksWhenNumbersAreDrawnAndRefusesWhatItCannotCompose) {
    GlyphCache& glyphs = *composing_.Glyphs(40);
    // Passing false asks for a finished check only: on an unchecked cache Compose returns null and
    // leaves it unchecked.
    EXPECT_EQ(glyphs.Compose("12", 0xFFFFFF, false), nullptr);
    EXPECT_FALSE(glyphs.Checked());
    // A best-fit text (a dialog, whose size follows its text) never has a size checked.
    TextStyle style;
    style.fontSize = 40;
    // A minimum size together with a maximum height makes the text best-fit; setting both back to
    // zero further down makes it ordinary again.
    style.minFontSize = 20;
    style.maxHeight = 400;
    style.fonts = &composing_;
    TextRasterizer dialog;
    Bitmap shown;
    for (const char* text : {"<color=#FF0000FF>1</color>, <color=#00FF00FF>2</color>", "12", "13"})
        dialog.RenderInto(shown, style, text, true);
    EXPECT_FALSE(glyphs.Checked());
    // Any other text has its size checked at its first number.
    style.minFontSize = style.maxHeight = 0;
    TextRasterizer().RenderInto(shown, style, "Wins: 7", true);
    EXPECT_FALSE(glyphs.Checked()) << "no piece of numbers alone";
    // The whole text is a number, so drawing it triggers the check, and the same Compose call that
    // returned null at the start now succeeds.
    TextRasterizer().RenderInto(shown, style, "7", true);
    EXPECT_TRUE(glyphs.Checked());
    EXPECT_NE(glyphs.Compose("12", 0xFFFFFF, false), nullptr);
    int width = 0;
    EXPECT_FALSE(glyphs.Measure("Score 13", width)) << "letters are SDL_ttf's";
    // One character outside the composable set turns down the whole text, digits included.
    EXPECT_EQ(glyphs.Compose("1é", 0xFFFFFF, false), nullptr);
    EXPECT_EQ(glyphs.Compose("", 0xFFFFFF, false), nullptr);
    // The library keeps one cache per size, so a checked size stays checked for later callers.
    EXPECT_EQ(composing_.Glyphs(40), &glyphs);
    EXPECT_EQ(reference_.Glyphs(40), nullptr);
}


TEST_F(GlyphCacheTest, PairsThatDifferFromSdlTtfStayWithSdlTtf) {
    if (SlashOverlappingFont().empty()) GTEST_SKIP() << "fonts-lato is not installed";
    FontLibrary lato(SlashOverlappingFont());
    GlyphCache& glyphs = *lato.Glyphs(30);
    // The cache is fresh and nobody has called Check, so passing true has to let Compose do it
    // first. Digits still compose in this font; only texts with the slash fall back to SDL_ttf.
    EXPECT_NE(glyphs.Compose("35", 0xFFFFFF, true), nullptr);
    EXPECT_EQ(glyphs.Compose("3/5", 0xFFFFFF, true), nullptr);
    EXPECT_EQ(glyphs.Compose("/", 0xFFFFFF, true), nullptr) << "a clashing character is refused alone too";
}
