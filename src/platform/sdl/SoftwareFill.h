#pragma once
// A translucent rectangle blended straight into a 32-bit RGBA surface, with exactly the arithmetic
// of SDL's own blended fill. SDL has a fast fill only for a few pixel layouts and goes pixel by pixel
// through the format's masks and shifts for ours (RGBA32), about ten times slower: a dimmed
// backdrop over a 1920x1080 software frame took most of its drawing time.
#include <SDL.h>

class SoftwareFill {
public:
    // Whether Blend can draw into this surface (32-bit RGBA32, unlocked, not RLE).
    static bool Supports(const SDL_Surface& surface);
    // Blends `color` (straight alpha) over `rect`, cut to the surface.
    static void Blend(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);
};
