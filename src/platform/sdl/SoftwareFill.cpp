#include "SoftwareFill.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// SDL's own rounding for blends: a product of two 8-bit values divided by 255, rounded down.
inline unsigned Mul(unsigned a, unsigned b) { return a * b / 255; }
} // namespace

bool SoftwareFill::Supports(const SDL_Surface& surface) {
    return surface.format && surface.format->format == SDL_PIXELFORMAT_RGBA32 && surface.pixels &&
           !SDL_MUSTLOCK(&surface);
}

void SoftwareFill::Blend(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &whole, &area)) return;
    const unsigned a = color.a, inva = 255 - a;
    // The colour comes premultiplied, the pixel below is scaled by what is left.
    const unsigned add[4] = {Mul(color.r, a), Mul(color.g, a), Mul(color.b, a), a};
#ifdef __SSE2__
    // Four pixels at a time in 16-bit lanes; t / 255 for t = v * inva (at most 255 * 255) is
    // exactly (t + 1 + (t >> 8)) >> 8.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i plus = _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]),
                                        static_cast<short>(add[2]), static_cast<short>(add[3]),
                                        static_cast<short>(add[0]), static_cast<short>(add[1]),
                                        static_cast<short>(add[2]), static_cast<short>(add[3]));
    auto blendHalf = [&](__m128i v) {
        const __m128i t = _mm_mullo_epi16(v, scale);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(q, plus);
    };
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        // RGBA32 is byte order R, G, B, A whatever the machine's endianness.
        uint8_t* p = static_cast<uint8_t*>(surface.pixels) + static_cast<size_t>(y) * surface.pitch + area.x * 4;
        uint8_t* const end = p + static_cast<size_t>(area.w) * 4;
#ifdef __SSE2__
        for (; end - p >= 16; p += 16) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lo = blendHalf(_mm_unpacklo_epi8(px, zero)), hi = blendHalf(_mm_unpackhi_epi8(px, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; p != end; p += 4)
            for (int ch = 0; ch < 4; ++ch) p[ch] = static_cast<uint8_t>(Mul(inva, p[ch]) + add[ch]);
    }
}
