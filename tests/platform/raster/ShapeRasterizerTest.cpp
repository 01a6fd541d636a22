/*
 * Draws discs, rings, rounded rectangles, outlines and a polygon, then samples alpha at chosen
 * pixels to see where each shape has ink. The tables hold finished bitmaps, so the drawing, and
 * with it any warning, happens while a table is built and the loops only inspect. Separate tests
 * look at the soft rim and its colour, and at input that cannot be drawn.
 */
#include <vector>

#include "LogCapture.h"
#include "platform/raster/ShapeRasterizer.h"

namespace {
// No probe expects Partial. It exists so that a pixel on a soft edge fails an Empty or Full probe
// instead of passing as one of them.
enum class Cover { Empty, Full, Partial };

struct Probe { int x, y; Cover cover; };

struct ShapeCase {
    const char* name;
    Bitmap bitmap;
    int width, height;
    std::vector<Probe> probes;
};

Cover CoverAt(const Bitmap& b, int x, int y) {
    // Alpha is the last of a pixel's four bytes: pixel (20,1) of a 40-wide bitmap has it at (40 +
    // 20) * 4 + 3 = 243.
    const uint8_t a = b.Data()[(static_cast<size_t>(y) * b.Width() + x) * 4 + 3];
    return a == 0 ? Cover::Empty : a == 255 ? Cover::Full : Cover::Partial;
}

// Points are fractions of the bitmap's size, and a spot is inside while x + y is below 1. At 40x20
// the centre of pixel (30,2) gives 30.5/40 + 2.5/20 = 0.89, inside, while (37,17) gives 1.81,
// outside.
const Vector2 kTriangle[] = {{0, 0}, {1, 0}, {0, 1}};
} // namespace

using ShapeRasterizerTest = LogCaptureTest;

TEST_F(ShapeRasterizerTest, ShapesCoverTheirAreaOnly) {
    const Color white = Color::White();
    // The 40-pixel ring with thickness 6 has radii 20 and 14, so (20,10), about 10 from the
    // centre, is in the hole and (20,2), about 18 away, is in the band. A thickness of 30 exceeds
    // the radius and leaves no hole. A corner radius of 500 is limited to 10, half the height of
    // 20.
    const ShapeCase cases[] = {
        {"circle", ShapeRasterizer::Circle(40, white), 40, 40,
         {{20, 20, Cover::Full}, {1, 1, Cover::Empty}, {20, 1, Cover::Full}, {38, 38, Cover::Empty}}},
        {"ring", ShapeRasterizer::Ring(40, 6, white), 40, 40,
         {{20, 20, Cover::Empty}, {20, 2, Cover::Full}, {37, 20, Cover::Full}, {20, 10, Cover::Empty}, {1, 1, Cover::Empty}}},
        {"thick ring is a disc", ShapeRasterizer::Ring(40, 30, white), 40, 40, {{20, 20, Cover::Full}}},
        {"rounded rect", ShapeRasterizer::RoundedRect(60, 30, 10, white), 60, 30,
         {{0, 0, Cover::Empty}, {30, 15, Cover::Full}, {30, 0, Cover::Full}, {0, 15, Cover::Full}, {59, 29, Cover::Empty}}},
        {"huge radius makes a pill", ShapeRasterizer::RoundedRect(60, 20, 500, white), 60, 20,
         {{30, 10, Cover::Full}, {1, 1, Cover::Empty}, {10, 0, Cover::Full}}},
        {"outline", ShapeRasterizer::RoundedRectOutline(60, 30, 8, 4, white), 60, 30,
         {{30, 15, Cover::Empty}, {30, 1, Cover::Full}, {1, 15, Cover::Full}, {58, 15, Cover::Full}, {0, 0, Cover::Empty}, {30, 6, Cover::Empty}}},
        {"polygon", ShapeRasterizer::Polygon(40, 20, kTriangle, white), 40, 20,
         {{2, 2, Cover::Full}, {37, 17, Cover::Empty}, {30, 2, Cover::Full}, {1, 17, Cover::Full}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong size ends the test here, because CoverAt does no bounds check and the probes
        // could then read past the pixels.
        ASSERT_EQ(c.bitmap.Width(), c.width);
        ASSERT_EQ(c.bitmap.Height(), c.height);
        for (const Probe& p : c.probes)
            EXPECT_EQ(CoverAt(c.bitmap, p.x, p.y), p.cover) << "at " << p.x << "," << p.y;
    }
    // Oversized radii and thicknesses are limited without a warning.
    EXPECT_EQ(Count(LogLevel::Warning), 0);
}

TEST_F(ShapeRasterizerTest, EdgesAreAntiAliasedAndKeepTheColour) {
    const Color teal(0.f, 0.5f, 0.75f, 0.6f);
    const Bitmap b = ShapeRasterizer::Circle(64, teal);
    int partial = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const Color c = b.GetPixel(x, y);
            if (c.a == 0) continue;
            EXPECT_LE(c.a, 0.6f + 0.01f);
            // The fill has alpha 0.6, so a value under 0.55 marks a rim pixel that the disc covers
            // only in part.
            partial += c.a < 0.55f;
            if (c.a > 0.1f) {  // below that, 8-bit premultiplied values cannot carry the hue
                EXPECT_NEAR(c.g, 0.5f, 0.04f) << x << "," << y;
                EXPECT_NEAR(c.b, 0.75f, 0.04f) << x << "," << y;
            }
        }
    }
    EXPECT_GT(partial, 20);  // a soft rim, not a hard-edged disc
    EXPECT_NEAR(b.GetPixel(32, 32).a, 0.6f, 0.01f);
}

TEST_F(ShapeRasterizerTest, OddInputLogsAndGivesASafeBitmap) {
    const Vector2 twoPoints[] = {{0, 0}, {1, 1}};
    struct Case { const char* name; Bitmap bitmap; int width, height; };
    // Each row logs one warning while the table is built, which makes the total of 4 checked at
    // the end. An unusable size gives a 0x0 bitmap, while a polygon with too few points keeps its
    // 8x6 size and stays clear.
    const Case cases[] = {
        {"zero circle", ShapeRasterizer::Circle(0, Color::White()), 0, 0},
        {"negative rect", ShapeRasterizer::RoundedRect(-5, 10, 2, Color::White()), 0, 0},
        {"huge ring", ShapeRasterizer::Ring(1 << 20, 2, Color::White()), 0, 0},
        {"two-point polygon", ShapeRasterizer::Polygon(8, 6, twoPoints, Color::White()), 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bitmap.Width(), c.width);
        EXPECT_EQ(c.bitmap.Height(), c.height);
        for (int y = 0; y < c.bitmap.Height(); ++y)
            for (int x = 0; x < c.bitmap.Width(); ++x) EXPECT_EQ(c.bitmap.GetPixel(x, y).a, 0);
    }
    EXPECT_EQ(Count(LogLevel::Warning), 4);
}
