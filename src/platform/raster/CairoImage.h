#pragma once
// An owned cairo ARGB32 image surface with its drawing context. Cairo keeps premultiplied pixels in
// native byte order; this is the one place that converts them to and from straight-alpha Bitmaps.
#include <cairo.h>

#include <memory>

#include "platform/core/Bitmap.h"

class CairoImage {
public:
    // A transparent surface of the given size; Ok() is false if cairo could not create it.
    CairoImage(int width, int height);
    // Takes ownership of a surface made elsewhere (e.g. loaded from a PNG); any image format.
    explicit CairoImage(cairo_surface_t* adopted);

    bool Ok() const;
    // Cairo's own words for what went wrong, for log lines.
    const char* StatusText() const;
    int Width() const;
    int Height() const;
    cairo_surface_t* Surface() const { return surface_.get(); }
    // Created on first use; valid as long as this image lives.
    cairo_t* Context();

    // Straight-alpha copy of the pixels (an empty Bitmap when not Ok()).
    Bitmap ToBitmap();
    static CairoImage FromBitmap(const Bitmap& bitmap);

    // Per-pixel conversions, exposed so the rounding can be checked on its own.
    static void PremultipliedToStraight(uint32_t argb, uint8_t rgba[4]);
    static uint32_t StraightToPremultiplied(const uint8_t rgba[4]);

private:
    struct SurfaceDeleter { void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); } };
    struct ContextDeleter { void operator()(cairo_t* c) const { cairo_destroy(c); } };
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::unique_ptr<cairo_t, ContextDeleter> context_;
};
