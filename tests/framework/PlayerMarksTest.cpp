// The seats' marks: beside every score for every player count, switched by the player or by the
// high-contrast theme, and still telling the six seats apart for people with the common
// colour-vision deficiencies.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestGames.h"
#include "framework/PlayerMarks.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
using Matrix = std::array<std::array<float, 3>, 3>;

// Full-severity simulations in linear RGB (the widely used model of Machado, Oliveira and
// Fernandes, 2009) and, for no colour vision at all, the luminance alone.
struct Deficiency {
    const char* name;
    Matrix m;
};
// Each row gives one output channel as weights of the linear red, green and blue. The rows add up
// to about 1, so greys stay grey; the last matrix repeats one row, which makes all three channels
// equal.
const Deficiency kDeficiencies[] = {
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
    {"achromatopsia", {{{0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}}}},
};

// Undoes the sRGB curve, because the matrices are defined for linear light; very dark values lie
// on the curve's straight section.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
    // The matrices can leave the range 0 to 1: pure green under protanopia gives a red of
    // 1.052583, pure blue one of -0.204868. Both are cut to what a screen can show.
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Converts to linear light, applies the matrix and converts back, so the result can be compared
// with other screen colours. Alpha is dropped and returned as 1.
Color Simulate(const Matrix& m, Color c) {
    const float l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = ToSrgb(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return {out[0], out[1], out[2], 1};
}

// Straight-line distance between two screen colours in steps of 1/255, alpha ignored. It runs from
// 0 to about 442, the distance from black to white.
float Distance(Color a, Color b) {
    return 255.f * std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The pixels of a mark's box that a viewer with the deficiency sees as different from the field
// around it (the box's corner, outside every shape).
std::vector<bool> SeenShape(const Bitmap& shot, const Matrix& m, int x0, int y0, int side) {
    const Color field = Simulate(m, shot.GetPixel(x0, y0));
    std::vector<bool> mask(static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            mask[static_cast<size_t>(y * side + x)] = Distance(Simulate(m, shot.GetPixel(x0 + x, y0 + y)), field) > 40;
    return mask;
}

// Pixels seen in both masks divided by pixels seen in either: 60 shared out of 80 gives 0.75. Two
// empty masks count as identical, so invisible marks cannot pass as different. Both masks should
// have the same size, since the index runs over the first.
float Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 1.f;
}

std::vector<Image*> ShownMarks(SceneHarness& h, int players) {
    std::vector<Image*> marks;
    // Looks one seat further than there are players, so a surplus mark shows up in the count.
    // Marks that exist but are hidden are skipped.
    for (int p = 1; p <= players + 1; ++p)
        if (Object* o = h.Find("PlayerMark" + std::to_string(p)); o && o->activeInHierarchy())
            marks.push_back(o->GetComponent<Image>());
    return marks;
}
} // namespace

TEST(PlayerMarks, EveryScoreCarriesItsSeatsMarkWhenShown) {
    struct Case { int players; std::map<std::string, int> stored; bool shown; };
    const Case cases[] = {
        {1, {{PlayerMarks::kShownKey, 1}}, true},
        {2, {{PlayerMarks::kShownKey, 1}}, true},
        {4, {{PlayerMarks::kShownKey, 1}}, true},
        {6, {{PlayerMarks::kShownKey, 1}}, true},
        {6, {{PlayerMarks::kShownKey, 0}}, false},
        // Nothing chosen: the high-contrast theme shows them, the others do not.
        {3, {{"gui_theme_id", 2}}, true},
        {3, {{"gui_theme_id", 0}}, false},
        // A choice wins over the theme.
        {3, {{"gui_theme_id", 2}, {PlayerMarks::kShownKey, 0}}, false},
    };
    for (const Case& c : cases) {
        SceneHarness h({.numPlayers = c.players, .storedInts = c.stored});
        h.Load("TestRecordingGame");
        const auto marks = ShownMarks(h, c.players);
        // The size is asserted because the loop below takes the index as the seat; with hidden
        // marks the list is empty and the loop does nothing.
        ASSERT_EQ(marks.size(), c.shown ? static_cast<size_t>(c.players) : 0u) << c.players;
        std::set<const Sprite*> shapes;
        for (size_t p = 0; p < marks.size(); ++p) {
            // As a child of its score the mark moves along when the row is laid out again.
            EXPECT_EQ(marks[p]->object()->parent(), h.Find(p ? "PlayerScore" + std::to_string(p + 1) : "PlayerScore"));
            EXPECT_EQ(marks[p]->color, PlayersColors::GetColorOfPlayer(static_cast<int>(p)));
            // Shapes are told apart by the sprite object they use, so as many different sprites as
            // marks means no two seats share one.
            shapes.insert(marks[p]->sprite.get());
        }
        EXPECT_EQ(shapes.size(), marks.size()) << "two seats share a shape";
    }
}

TEST(PlayerMarks, SixSeatsStayApartForTheCommonColourVisionDeficiencies) {
    for (int theme : {0, 1, 2}) {
        SceneHarness h({.numPlayers = 6, .storedInts = {{PlayerMarks::kShownKey, 1}, {"gui_theme_id", theme}}});
        h.Load("TestRecordingGame");
        // Starting the round closes the start dialog, so the capture shows the marks against the
        // playing field.
        ASSERT_TRUE(h.Press("ButtonStart"));
        h.Step(30);
        const Bitmap shot = h.Capture();
        ASSERT_GT(shot.Width(), 0);
        for (const Deficiency& d : kDeficiencies) {
            std::vector<std::vector<bool>> seen;
            for (int p = 1; p <= 6; ++p) {
                const Rect r = h.Find("PlayerMark" + std::to_string(p))->GetComponent<RectTransform>()->rect();
                // Four extra pixels leave a border of two around the mark, so the corner that
                // SeenShape samples lies on the field.
                const int side = static_cast<int>(std::lround(r.width)) + 4;
                const int x0 = static_cast<int>(std::lround(r.center().x)) - side / 2;
                // Layout rectangles count y from the bottom, bitmap rows from the top. In a 720
                // high shot a centre at y = 690 and a side of 44 give the first row 720 - 690 - 22
                // = 8.
                const int y0 = shot.Height() - static_cast<int>(std::lround(r.center().y)) - side / 2;
                seen.push_back(SeenShape(shot, d.m, x0, y0, side));
                int count = 0;
                for (bool b : seen.back()) count += b;
                // The mark stands out from the field around it.
                EXPECT_GT(count, side * side / 8) << d.name << " theme " << theme << " seat " << p;
            }
            // The masks record where something is seen, not in which colour, so all 15 pairs of
            // seats have to differ in outline. Sharing four fifths of their combined area already
            // counts as alike.
            for (size_t a = 0; a < seen.size(); ++a)
                for (size_t b = a + 1; b < seen.size(); ++b)
                    EXPECT_LT(Overlap(seen[a], seen[b]), 0.8f)
                        << d.name << " theme " << theme << ": seats " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
}
