#include <gtest/gtest.h>

#include "platform/core/Bitmap.h"

TEST(Bitmap, BlendKeepsStraightAlphaAndClipsAtEdges) {
    Bitmap dst(4, 4, Color(0, 0, 1, 1));
    Bitmap src(2, 2, Color(1, 0, 0, 0.5f));
    dst.Blend(src, 3, 3);  // only one pixel lands inside
    Color c = dst.GetPixel(3, 3);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 1.f, 0.01f);
    EXPECT_EQ(dst.GetPixel(2, 2), Color(0, 0, 1, 1));
}
