/*
 * Checks blending at a bitmap's edge and the late creation of pixels. A deferred bitmap knows its
 * size at once and runs its maker when pixels are first read, which a counter makes visible.
 */
#include <gtest/gtest.h>

#include "platform/core/Bitmap.h"

TEST(Bitmap, BlendKeepsStraightAlphaAndClipsAtEdges) {
    Bitmap dst(4, 4, Color(0, 0, 1, 1));
    Bitmap src(2, 2, Color(1, 0, 0, 0.5f));
    // Of the source, pixel (0, 0) lands on (3, 3). Half-opaque red over opaque blue gives red 0.5,
    // blue 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    dst.Blend(src, 3, 3);  // only one pixel lands inside
    Color c = dst.GetPixel(3, 3);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 1.f, 0.01f);
    EXPECT_EQ(dst.GetPixel(2, 2), Color(0, 0, 1, 1));
}

TEST(Bitmap, ADeferredBitmapIsMadeOnceOnFirstUseAndCopiesCarryItsPixels) {
    int made = 0;
    const Bitmap lazy = Bitmap::Deferred(3, 2, [&made] {
        ++made;
        return Bitmap(3, 2, Color(0, 1, 0, 1));
    });
    EXPECT_EQ(lazy.Width(), 3);
    EXPECT_EQ(lazy.Height(), 2);
    EXPECT_EQ(made, 0) << "the size alone needs no pixels";
    EXPECT_EQ(lazy.GetPixel(2, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(lazy.Data()[1], 255);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(lazy.IsDeferred());

    const Bitmap copy = Bitmap::Deferred(2, 2, [] { return Bitmap(2, 2, Color(1, 0, 0, 1)); });
    // Copied before a pixel of the source has been read.
    const Bitmap second(copy);
    EXPECT_EQ(second.GetPixel(1, 1), Color(1, 0, 0, 1));
    // A maker that gets the size wrong leaves the promised size, transparent.
    const Bitmap wrong = Bitmap::Deferred(4, 4, [] { return Bitmap(1, 1, Color::White()); });
    EXPECT_EQ(wrong.GetPixel(3, 3), Color::Clear());
}
