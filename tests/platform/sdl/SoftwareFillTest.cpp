/*
 * Holds SoftwareFill::Blend to SDL's software renderer by filling two identical noise surfaces
 * with the same colour and rectangle and comparing their bytes. Noise makes both starting surfaces
 * from one seed, and SdlFill draws the reference. A further test pins down which pixel format is
 * accepted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "platform/sdl/SoftwareFill.h"

namespace {
struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The same size and seed give the same bytes, row padding included, so whole surfaces can be
// compared with memcmp.
Surface Noise(int w, int h, uint32_t seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    std::mt19937 rng(seed);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < s->pitch * h; ++i) p[i] = static_cast<uint8_t>(rng());
    return s;
}

// SDL's own blended fill of the same rectangle, through its software renderer.
void SdlFill(SDL_Surface& s, const SDL_Rect& rect, SDL_Color c) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(&s);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
    // SDL may batch draw commands; the flush gets them into the pixels before they are compared.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
}
} // namespace

// Byte for byte SDL's result, alpha channel included, for every alpha over random pixels and for
// rectangles reaching past the surface.
TEST(SoftwareFill, BlendsExactlyAsSdlDoes) {
    std::mt19937 rng(7);
    const SDL_Rect rects[] = {{3, 2, 20, 9}, {-5, -4, 12, 30}, {25, 10, 40, 40}, {0, 0, 32, 24}};
    for (int a = 0; a <= 255; ++a) {
        const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                          static_cast<Uint8>(a)};
        // Alphas cycle through the rectangles, so each rectangle meets 64 of them: alpha 5 uses
        // rects[1], which starts left of and above the surface.
        const SDL_Rect& rect = rects[a % 4];
        Surface mine = Noise(32, 24, a), sdl = Noise(32, 24, a);
        ASSERT_TRUE(SoftwareFill::Supports(*mine));
        SoftwareFill::Blend(*mine, rect, c);
        SdlFill(*sdl, rect, c);
        ASSERT_EQ(std::memcmp(mine->pixels, sdl->pixels, static_cast<size_t>(mine->pitch) * mine->h), 0)
            << "alpha " << a << ", rectangle " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
    }
}

TEST(SoftwareFill, OnlyForRgba32Surfaces) {
    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(SoftwareFill::Supports(*other));
    EXPECT_TRUE(SoftwareFill::Supports(*Noise(4, 4, 1)));
}
