#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "platform/headless/OffscreenTarget.h"

namespace {
constexpr Color kBack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Left half red, right half blue: shows which way a flip or a turn went.
Bitmap HalfAndHalf(int w, int h) {
    Bitmap b(w, h, kRed);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) b.SetPixel(x, y, kBlue);
    return b;
}

void ExpectColor(const Bitmap& shot, int x, int y, Color want) {
    const Color got = shot.GetPixel(x, y);
    EXPECT_NEAR(got.r, want.r, 0.02f) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.02f) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.02f) << "at " << x << "," << y;
}
} // namespace

TEST(SdlRenderer, DrawsFlippedTurnedTintedAndBlended) {
    struct Case {
        const char* name;
        float angle;
        bool flipX, flipY;
        Color tint;
        int x, y;  // a pixel inside the drawn 20x20 square at (10,10)
        Color expected;
    };
    const Case cases[] = {
        {"plain left", 0, false, false, Color::White(), 12, 20, kRed},
        {"plain right", 0, false, false, Color::White(), 27, 20, kBlue},
        {"flip x", 0, true, false, Color::White(), 12, 20, kBlue},
        {"flip y keeps columns", 0, false, true, Color::White(), 12, 20, kRed},
        {"quarter turn clockwise: left half on top", 90, false, false, Color::White(), 20, 12, kRed},
        {"tint", 0, false, false, Color(0, 1, 1, 1), 27, 20, kBlue},
        {"tint removes red", 0, false, false, Color(0, 1, 1, 1), 12, 20, kBack},
        {"half alpha over black", 0, false, false, Color(1, 1, 1, 0.5f), 12, 20, Color(0.5f, 0, 0)},
    };
    const Bitmap bmp = HalfAndHalf(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenTarget target(40, 40);
        ASSERT_TRUE(target.ok());
        SdlRenderer& r = target.renderer();
        r.Clear(kBack);
        r.DrawBitmap(bmp, Rect(10, 10, 20, 20), c.angle, {10, 10}, c.tint, c.flipX, c.flipY);
        const Bitmap shot = r.Capture();
        ASSERT_EQ(shot.Width(), 40);
        ExpectColor(shot, c.x, c.y, c.expected);
        ExpectColor(shot, 5, 5, kBack);
    }
}

TEST(SdlRenderer, FillAndClipAndOpaqueCapture) {
    OffscreenTarget target(20, 10);
    ASSERT_TRUE(target.ok());
    SdlRenderer& r = target.renderer();
    EXPECT_EQ(r.OutputSize(), Vector2(20, 10));
    r.Clear(Color(0, 0, 0, 0));
    r.SetClip(Rect(0, 0, 10, 10));
    r.FillRect(Rect(0, 0, 20, 10), kRed);
    r.SetClip(std::nullopt);
    const Bitmap shot = r.Capture();
    ExpectColor(shot, 5, 5, kRed);
    ExpectColor(shot, 15, 5, Color(0, 0, 0));
    EXPECT_EQ(shot.GetPixel(15, 5).a, 1.f);
}

TEST(SdlRenderer, TextureIsUploadedOnceAndAgainOnlyWhenTheBitmapChanges) {
    OffscreenTarget target(8, 8);
    ASSERT_TRUE(target.ok());
    SdlRenderer& r = target.renderer();
    Bitmap bmp(2, 2, kRed);
    const Rect all(0, 0, 8, 8);
    r.DrawBitmap(bmp, all, 0, {}, Color::White(), false, false);
    r.DrawBitmap(bmp, all, 0, {}, Color::White(), false, false);
    EXPECT_EQ(r.textureUploads(), 1);

    bmp.Fill(kBlue);
    r.DrawBitmap(bmp, all, 0, {}, Color::White(), false, false);
    EXPECT_EQ(r.textureUploads(), 2);
    ExpectColor(r.Capture(), 4, 4, kBlue);

    // A new size needs a new texture, not an upload into the old one.
    bmp = Bitmap(3, 3, kRed);
    r.DrawBitmap(bmp, all, 0, {}, Color::White(), false, false);
    EXPECT_EQ(r.textureUploads(), 3);
    ExpectColor(r.Capture(), 4, 4, kRed);
}

TEST(SdlRenderer, SoftwareTintedCopyIsRemadeOnlyWhenTintOrBitmapChanges) {
    OffscreenTarget target(8, 8);
    ASSERT_TRUE(target.ok());
    SdlRenderer& r = target.renderer();
    ASSERT_TRUE(r.isSoftware());
    Bitmap bmp(8, 8, Color::White());
    const Rect all(0, 0, 8, 8);
    struct Step {
        Color tint;
        bool changeBitmap;
        int bakes;
        Color expected;
    };
    const Step steps[] = {
        {kRed, false, 1, kRed},
        {kRed, false, 1, kRed},
        {kBlue, false, 2, kBlue},
        {Color::White(), false, 2, Color::White()},  // untinted draws use the bitmap itself
        {kBlue, true, 3, Color(0, 0, 0.5f)},         // the bitmap turned grey
        // One picture in several colours, frame after frame (a tile in every player's colour): each
        // colour keeps its copy.
        {kRed, false, 4, Color(0.5f, 0, 0)},
        {kBlue, false, 4, Color(0, 0, 0.5f)},
        {kRed, false, 4, Color(0.5f, 0, 0)},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].changeBitmap) bmp.Fill(Color(0.5f, 0.5f, 0.5f));
        r.Clear(kBack);
        r.DrawBitmap(bmp, all, 0, {}, steps[i].tint, false, false);
        EXPECT_EQ(r.tintBakes(), steps[i].bakes);
        ExpectColor(r.Capture(), 4, 4, steps[i].expected);
    }
}

// SDL frees a renderer's textures with it; freeing one again reads freed memory (SDL then reports
// "Invalid texture"). Run under the sanitizer build too.
TEST(SdlRenderer, CachedTexturesSurviveTheirRendererAndMoveToANewOne) {
    auto kept = std::make_unique<Bitmap>(2, 2, kRed);
    auto dropped = std::make_unique<Bitmap>(2, 2, kBlue);
    {
        OffscreenTarget first(8, 8);
        ASSERT_TRUE(first.ok());
        first.renderer().DrawBitmap(*kept, Rect(0, 0, 8, 8), 0, {}, Color::White(), false, false);
        first.renderer().DrawBitmap(*dropped, Rect(0, 0, 8, 8), 0, {}, Color::White(), false, false);
        ASSERT_NE(kept->Texture(), nullptr);
    }
    SDL_ClearError();
    dropped.reset();
    OffscreenTarget second(8, 8);
    ASSERT_TRUE(second.ok());
    second.renderer().Clear(kBack);
    second.renderer().DrawBitmap(*kept, Rect(0, 0, 8, 8), 0, {}, Color::White(), false, false);
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(second.renderer().textureUploads(), 1);
    ExpectColor(second.renderer().Capture(), 4, 4, kRed);

    // Two live renderers drawing one bitmap take the texture in turn.
    OffscreenTarget third(8, 8);
    ASSERT_TRUE(third.ok());
    third.renderer().DrawBitmap(*kept, Rect(0, 0, 8, 8), 0, {}, Color::White(), false, false);
    second.renderer().DrawBitmap(*kept, Rect(0, 0, 8, 8), 0, {}, Color::White(), false, false);
    EXPECT_EQ(second.renderer().textureUploads(), 2);
    kept.reset();  // frees the texture of the live renderer that drew it last
    EXPECT_STREQ(SDL_GetError(), "");
}

// A software draw that stretches, flips or reaches past the output is drawn from a copy made at the
// drawn size, remade only when what it shows changes; the part inside the output looks the same as
// the whole draw on a larger output.
TEST(SdlRenderer, SoftwareStretchedDrawsAreCopiesMadeOnceAndCutToTheOutput) {
    const Bitmap bmp = HalfAndHalf(4, 4);
    OffscreenTarget whole(60, 60), cut(20, 20);
    ASSERT_TRUE(whole.ok() && cut.ok());
    whole.renderer().Clear(kBack);
    whole.renderer().DrawBitmap(bmp, Rect(0, 0, 40, 40), 0, {}, Color::White(), true, false);
    const Bitmap reference = whole.renderer().Capture();
    SdlRenderer& r = cut.renderer();
    for (int frame = 0; frame < 3; ++frame) {
        r.Clear(kBack);
        r.DrawBitmap(bmp, Rect(-15, -15, 40, 40), 0, {}, Color::White(), true, false);
        r.Present();
    }
    EXPECT_EQ(r.sizeBakes(), 1);
    const Bitmap shot = r.Capture();
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 20; x += 3) ExpectColor(shot, x, y, reference.GetPixel(x + 15, y + 15));

    struct Step {
        const char* name;
        Rect dst;
        Color tint;
        bool flipX;
        int bakes;  // in all, after the step
    };
    const Step steps[] = {
        {"another size", Rect(0, 0, 10, 10), Color::White(), true, 2},
        {"the first size again: still kept", Rect(-15, -15, 40, 40), Color::White(), true, 2},
        {"a tint", Rect(0, 0, 10, 10), kRed, true, 3},
        {"flipped at its own size", Rect(2, 2, 4, 4), Color::White(), true, 4},
        {"at its own size: no copy", Rect(2, 2, 4, 4), Color::White(), false, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        r.DrawBitmap(bmp, s.dst, 0, {}, s.tint, s.flipX, false);
        EXPECT_EQ(r.sizeBakes(), s.bakes);
    }
}

// One picture drawn many ways in the same frame (a badge in several colours and sizes) keeps a copy
// for each way, frame after frame, instead of remaking them in turn.
TEST(SdlRenderer, SoftwareCopiesOfOnePictureDrawnManyWaysInAFrameAreKept) {
    const Bitmap bmp = HalfAndHalf(4, 4);
    OffscreenTarget target(60, 60);
    ASSERT_TRUE(target.ok());
    SdlRenderer& r = target.renderer();
    const Color tints[] = {Color::White(), kRed, kBlue};
    for (int frame = 0; frame < 3; ++frame) {
        r.Clear(kBack);
        for (int size = 6; size <= 12; size += 3)
            for (const Color& tint : tints)
                r.DrawBitmap(bmp, Rect(1, 1, static_cast<float>(size), static_cast<float>(size)), 0, {}, tint,
                             false, false);
        r.Present();
        EXPECT_EQ(r.sizeBakes(), 9) << "frame " << frame;
    }
}

TEST(SdlRenderer, OpaqueFillsAndArtReplaceWhatIsBelowTranslucentOnesBlend) {
    OffscreenTarget target(10, 10);
    ASSERT_TRUE(target.ok());
    SdlRenderer& r = target.renderer();
    r.Clear(kBlue);
    r.FillRect(Rect(0, 0, 5, 10), kRed);
    r.FillRect(Rect(5, 0, 5, 10), Color(1, 0, 0, 0.5f));
    const Bitmap opaque(2, 2, Color(0, 1, 0, 1)), clear(2, 2, Color(0, 1, 0, 0));
    r.DrawBitmap(opaque, Rect(0, 0, 2, 2), 0, {}, Color::White(), false, false);
    r.DrawBitmap(clear, Rect(0, 8, 2, 2), 0, {}, Color::White(), false, false);
    const Bitmap shot = r.Capture();
    ExpectColor(shot, 2, 5, kRed);
    ExpectColor(shot, 7, 5, Color(0.5f, 0, 0.5f));
    ExpectColor(shot, 1, 1, Color(0, 1, 0));
    ExpectColor(shot, 1, 9, kRed);

    // A fill over the whole output, opaque or not, under a clip or not.
    r.FillRect(Rect(-5, -5, 20, 20), kBlue);
    r.SetClip(Rect(0, 0, 5, 10));
    r.FillRect(Rect(0, 0, 10, 10), kRed);
    r.SetClip(std::nullopt);
    r.FillRect(Rect(0, 0, 10, 10), Color(0, 1, 0, 0.5f));
    const Bitmap filled = r.Capture();
    ExpectColor(filled, 2, 5, Color(0.5f, 0.5f, 0));
    ExpectColor(filled, 7, 5, Color(0, 0.5f, 0.5f));  // the clip holds
}

// A turned draw that stays put is turned once and then copied: within a few levels of SDL's own
// turned draw (its blending into a copy rounds), at the same place; one that moves is drawn as is.
TEST(SdlRenderer, SoftwareTurnedDrawsThatStayPutAreTurnedOnce) {
    Bitmap bmp = HalfAndHalf(8, 4);
    bmp.SetPixel(0, 0, Color(1, 1, 1, 0.5f));
    OffscreenTarget target(40, 40);
    ASSERT_TRUE(target.ok());
    SdlRenderer& r = target.renderer();
    const Rect dst(-3.5f, 12.25f, 30, 14);
    Bitmap first;
    for (int frame = 0; frame < 3; ++frame) {
        r.Clear(Color(0, 1, 0, 1));
        r.DrawBitmap(bmp, dst, 33, {9, 5}, Color::White(), false, false);
        if (frame == 0) first = r.Capture();
        r.Present();
    }
    EXPECT_EQ(r.turnBakes(), 1) << "seen, then turned once, then copied";
    const Bitmap kept = r.Capture();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(kept.Data()[(y * 40 + x) * 4 + k], first.Data()[(y * 40 + x) * 4 + k], 4) << x << "," << y;

    // A new picture in the same place (a score that changed) is drawn as is, then turned again.
    bmp.SetPixel(2, 1, Color(1, 0, 1, 1));
    Bitmap changed;
    for (int frame = 0; frame < 3; ++frame) {
        r.Clear(Color(0, 1, 0, 1));
        r.DrawBitmap(bmp, dst, 33, {9, 5}, Color::White(), false, false);
        if (frame == 0) {
            changed = r.Capture();
            EXPECT_EQ(r.turnBakes(), 1) << "the old copy is not shown";
        }
        r.Present();
    }
    EXPECT_EQ(r.turnBakes(), 2);
    const Bitmap again = r.Capture();
    for (int i = 0; i < 40 * 40 * 4; ++i)
        if (i % 4 != 3) ASSERT_NEAR(again.Data()[i], changed.Data()[i], 4) << i / 4 % 40 << "," << i / 160;

    for (int frame = 0; frame < 3; ++frame) {
        r.DrawBitmap(bmp, Rect(static_cast<float>(frame), 0, 30, 14), 33, {9, 5}, Color::White(), false, false);
        r.Present();
    }
    EXPECT_EQ(r.turnBakes(), 2) << "a moving drawing is never copied";

    // One picture turned in one place in two colours (a piece and its shadow): a copy for each.
    for (int frame = 0; frame < 3; ++frame) {
        r.DrawBitmap(bmp, dst, 33, {9, 5}, Color(1, 0, 0, 1), false, false);
        r.DrawBitmap(bmp, dst, 33, {9, 5}, Color(0, 0, 1, 1), false, false);
        r.Present();
    }
    EXPECT_EQ(r.turnBakes(), 4);
}

// Translucent fills go straight into the offscreen surface: the same pixels as SDL's own blended fill
// (a renderer that is not told its surface), with draws queued before them underneath, fractional
// rectangles truncated as SDL does and a clip that holds.
TEST(SdlRenderer, TranslucentFillsIntoTheSurfaceMatchSdlsOwn) {
    OffscreenTarget target(40, 30);
    ASSERT_TRUE(target.ok());
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(plain, nullptr);
    {
        SdlRenderer reference(SDL_CreateSoftwareRenderer(plain));
        Bitmap noise(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) noise.SetPixel(x, y, Color(x / 15.f, y / 15.f, (x * y % 7) / 6.f, 1));
        for (SdlRenderer* r : {&target.renderer(), &reference}) {
            r->Clear(Color(0.2f, 0.3f, 0.4f, 1));
            r->DrawBitmap(noise, Rect(3, 4, 16, 16), 0, {}, Color::White(), false, false);
            r->FillRect(Rect(1.7f, 2.2f, 20.6f, 10.9f), Color(1, 0.5f, 0, 0.6f));
            r->DrawBitmap(noise, Rect(20, 10, 16, 16), 0, {}, Color::White(), false, false);
            r->SetClip(Rect(10, 5, 15, 15));
            r->FillRect(Rect(-10, -10, 100, 100), Color(0, 0, 0, 0.35f));
            r->SetClip(std::nullopt);
            r->FillRect(Rect(30.5f, 25.5f, 0.4f, 0.4f), Color(0, 1, 1, 0.8f));  // under a pixel: one pixel
        }
        const Bitmap mine = target.renderer().Capture(), sdl = reference.Capture();
        ASSERT_EQ(mine.Width(), sdl.Width());
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(mine.GetPixel(x, y), sdl.GetPixel(x, y)) << "at " << x << "," << y;
    }
    SDL_FreeSurface(plain);
}
