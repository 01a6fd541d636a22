/*
 * Renders a small inline SVG at several sizes, from a string and from a file, and compares single
 * pixels with the colours expected at those spots. Bad sources and sizes must give nullopt and an
 * error that contains the file name or the size. The last test converts single pixels between
 * Cairo's premultiplied ARGB words and straight RGBA bytes, the form in which ExpectPixel reads a
 * bitmap.
 */
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>

#include "LogCapture.h"
#include "platform/raster/CairoImage.h"
#include "platform/raster/SvgRasterizer.h"

namespace {
// Left half opaque red, top-right quadrant half-transparent orange, bottom-right empty.
constexpr const char* kArt = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <rect x="0" y="0" width="5" height="10" fill="#ff0000"/>
  <rect x="5" y="0" width="5" height="5" fill="#ff8000" fill-opacity="0.5"/>
</svg>)";

// The coordinates must lie inside the bitmap, as nothing checks them. Where alpha 0 is expected
// the colour is not compared, since a clear pixel shows none.
void ExpectPixel(const Bitmap& b, int x, int y, int r, int g, int bl, int a) {
    const uint8_t* p = b.Data() + (static_cast<size_t>(y) * b.Width() + x) * 4;
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_NEAR(p[3], a, 2);
    if (a == 0) return;
    EXPECT_NEAR(p[0], r, 3);
    EXPECT_NEAR(p[1], g, 3);
    EXPECT_NEAR(p[2], bl, 3);
}
} // namespace

using SvgRasterizerTest = LogCaptureTest;

TEST_F(SvgRasterizerTest, DrawsColoursInPlaceWithStraightAlpha) {
    // Ten view box units become 20 pixels, so a unit is 2 pixels: red fills columns 0 to 9, and
    // orange fills columns 10 to 19 of the upper ten rows.
    std::optional<Bitmap> b = SvgRasterizer::RenderString(kArt, 20, 20);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->Width(), 20);
    ASSERT_EQ(b->Height(), 20);
    ExpectPixel(*b, 2, 2, 255, 0, 0, 255);
    ExpectPixel(*b, 2, 17, 255, 0, 0, 255);
    ExpectPixel(*b, 15, 5, 255, 128, 0, 128);  // half transparent, still orange (not darkened)
    ExpectPixel(*b, 15, 15, 0, 0, 0, 0);
}

TEST_F(SvgRasterizerTest, FitsViewBoxIntoAWiderSizeCentred) {
    // The scale is the smaller of 40/10 and 20/10, which is 2. The drawing is then 20 pixels wide,
    // and the other 20 columns are split into margins of 10 on each side.
    std::optional<Bitmap> b = SvgRasterizer::RenderString(kArt, 40, 20);
    ASSERT_TRUE(b);
    ExpectPixel(*b, 5, 10, 0, 0, 0, 0);      // margin left of the fitted square
    ExpectPixel(*b, 12, 10, 255, 0, 0, 255);  // the square spans x 10..30
    ExpectPixel(*b, 35, 5, 0, 0, 0, 0);
}

TEST_F(SvgRasterizerTest, RendersFromFile) {
    const auto path = std::filesystem::temp_directory_path() / "vornask_raster_art.svg";
    std::ofstream(path) << kArt;
    std::optional<Bitmap> b = SvgRasterizer::RenderFile(path.string(), 10, 10);
    // Deleted before the assertion, because a failing ASSERT returns at once and would leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(b);
    ExpectPixel(*b, 1, 1, 255, 0, 0, 255);
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(SvgRasterizerTest, BadInputGivesNulloptAndAnErrorNamingTheSource) {
    const auto garbage = std::filesystem::temp_directory_path() / "vornask_raster_garbage.svg";
    std::ofstream(garbage) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";
    // Rendering is stored as a function so that it runs inside the loop, after the capture was
    // cleared. Bitmaps made in the table would have logged their errors too early. A string has no
    // path, so its error only has to contain "svg".
    struct Case { const char* what; std::function<std::optional<Bitmap>()> render; std::string named; };
    const Case cases[] = {
        {"missing file", [] { return SvgRasterizer::RenderFile("/nonexistent/dir/a.svg", 8, 8); }, "/nonexistent/dir/a.svg"},
        {"truncated file", [&] { return SvgRasterizer::RenderFile(garbage.string(), 8, 8); }, garbage.string()},
        {"not xml", [] { return SvgRasterizer::RenderString("hello", 8, 8); }, "svg"},
        {"zero size", [] { return SvgRasterizer::RenderString(kArt, 0, 8); }, "0x8"},
        {"huge size", [] { return SvgRasterizer::RenderString(kArt, 100000, 8); }, "100000x8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearCaptured();
        EXPECT_FALSE(c.render());
        EXPECT_TRUE(Log::Contains(c.named, LogLevel::Error));
    }
    std::filesystem::remove(garbage);
}

TEST(CairoImage, PremultipliedPixelsBecomeStraight) {
    struct Case { uint32_t argb; uint8_t rgba[4]; };
    // Straight colour is channel * 255 / alpha, rounded. For 0x80804000 red is 128 * 255 / 128 =
    // 255 and green is 64 * 255 / 128 = 127.5, giving 128. For 0x10FF0000 red would be 255 * 255 /
    // 16, about 4064, and is held at 255.
    const Case cases[] = {
        {0xFF336699, {0x33, 0x66, 0x99, 0xFF}},  // opaque: unchanged
        {0x80804000, {255, 128, 0, 128}},         // half transparent orange keeps its hue
        {0x40400000, {255, 0, 0, 64}},
        {0x00000000, {0, 0, 0, 0}},
        {0x10FF0000, {255, 0, 0, 16}},            // channel above alpha (invalid) is clamped
    };
    for (const Case& c : cases) {
        uint8_t out[4];
        CairoImage::PremultipliedToStraight(c.argb, out);
        SCOPED_TRACE(testing::Message() << std::hex << c.argb);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(out[k], c.rgba[k]) << "channel " << k;
    }
    // And back, for pixels where premultiplying loses nothing.
    const uint8_t orange[4] = {255, 128, 0, 128};
    // Red becomes 255 * 128 / 255 = 128 (0x80), and green 128 * 128 / 255 = 64.25, rounded to 64
    // (0x40).
    EXPECT_EQ(CairoImage::StraightToPremultiplied(orange), 0x80804000u);
}
