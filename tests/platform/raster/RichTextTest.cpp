/*
 * Runs a table of tagged strings through RichText::Parse and compares the resulting runs of text
 * with optional colour. Each expected run list is also joined into the visible text that StripTags
 * must return, which holds both functions to one reading of what counts as a tag. A run outside
 * any valid pair has nullopt as its colour.
 */
#include <gtest/gtest.h>

#include "platform/raster/RichText.h"

namespace {
// Alpha is left to its default here. The cases match kRed against both #FF0000FF and #FF0000, so
// the default and a tag without alpha digits must both mean opaque.
const Color kRed = Color::FromRgba8(255, 0, 0);
const Color kGreen = Color::FromRgba8(0, 255, 0);
const Color kBlue = Color::FromRgba8(0, 0, 255);
} // namespace

// Found by the test framework through the argument's namespace, so it must not be anonymous.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << '"' << r.text << '"';
    if (r.color) *os << " rgba " << int(r.color->R8()) << ',' << int(r.color->G8()) << ',' << int(r.color->B8()) << ',' << int(r.color->A8());
}

TEST(RichText, ParsesColourRunsAndKeepsAnythingElseAsWritten) {
    struct Case { const char* text; std::vector<TextRun> runs; };
    // A closing tag belongs to the nearest open one: in "<color=#FF0000>a<color=#00FF00>b</color>"
    // it closes green, and the red tag stays as text. Neighbouring runs of equal colour merge, as
    // "a" and "b" do into "ab", and a pair with nothing inside leaves no run.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", std::nullopt}}},
        {"a<color=#FF0000FF>b</color>c", {{"a", std::nullopt}, {"b", kRed}, {"c", std::nullopt}}},
        {"<color=#00ff00>6 digits, lower case</color>", {{"6 digits, lower case", kGreen}}},
        {"<color=#0000FF80>half</color>", {{"half", Color::FromRgba8(0, 0, 255, 128)}}},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>", {{"r", kRed}, {"b", kBlue}, {"r", kRed}}},
        {"<color=#FF0000>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
        {"<color=#FF0000></color>x", {{"x", std::nullopt}}},
        // Malformed: shown exactly as written.
        {"<color=#ZZZ>x</color>", {{"<color=#ZZZ>x</color>", std::nullopt}}},
        {"<color=#FF0000FF>unclosed", {{"<color=#FF0000FF>unclosed", std::nullopt}}},
        {"</color>", {{"</color>", std::nullopt}}},
        {"<colour=#FF0000>x</colour>", {{"<colour=#FF0000>x</colour>", std::nullopt}}},
        {"<color=#FF00000>7 digits</color>", {{"<color=#FF00000>7 digits</color>", std::nullopt}}},
        {"<color=#FF0000", {{"<color=#FF0000", std::nullopt}}},
        {"a < b > c <b>bold</b>", {{"a < b > c <b>bold</b>", std::nullopt}}},
        {"</color><color=#FF0000>x", {{"</color><color=#FF0000>x", std::nullopt}}},
        // Mixed: the good pairs apply, the leftovers stay visible.
        {"<color=#FF0000>x</color></color>", {{"x", kRed}, {"</color>", std::nullopt}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>", {{"<color=#FF0000>a", std::nullopt}, {"b", kGreen}}},
        {"<color=#FF0000>Ж<color=#ZZ>ё</color>", {{"Ж<color=#ZZ>ё", kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextRun> runs = RichText::Parse(c.text);
        EXPECT_EQ(runs, c.runs) << testing::PrintToString(runs);
        // Malformed tags are part of a run's text, so they survive here and must survive StripTags
        // too.
        std::string visible;
        for (const TextRun& r : c.runs) visible += r.text;
        EXPECT_EQ(RichText::StripTags(c.text), visible);
    }
}
