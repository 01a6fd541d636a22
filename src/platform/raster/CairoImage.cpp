/*
 * Wraps a cairo surface and converts its pixels to and from straight-alpha bytes in R, G, B, A
 * order. A failed surface is kept rather than thrown on: Ok() reports it, the sizes read 0 and
 * ToBitmap gives an empty Bitmap. Direct pixel access is paired with cairo's flush before reading
 * and mark-dirty after writing.
 */
#include "CairoImage.h"

#include <algorithm>
#include <cstring>

// Negative sizes become 0, so (-5, 10) asks for a 0 by 10 surface.
CairoImage::CairoImage(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, width), std::max(0, height))) {}

CairoImage::CairoImage(cairo_surface_t* adopted) : surface_(adopted) {}

// Cairo returns an error surface instead of null when creation fails, so the pointer alone proves
// nothing.
bool CairoImage::Ok() const {
    return surface_ && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS;
}

const char* CairoImage::StatusText() const {
    return surface_ ? cairo_status_to_string(cairo_surface_status(surface_.get())) : "no surface";
}

int CairoImage::Width() const { return Ok() ? cairo_image_surface_get_width(surface_.get()) : 0; }
int CairoImage::Height() const { return Ok() ? cairo_image_surface_get_height(surface_.get()) : 0; }

// The one context is reused, so its source, transform and clip carry over from one caller to the
// next.
cairo_t* CairoImage::Context() {
    if (!context_) context_.reset(cairo_create(surface_.get()));
    return context_.get();
}

void CairoImage::PremultipliedToStraight(uint32_t argb, uint8_t rgba[4]) {
    const uint32_t a = argb >> 24;
    // No colour can be recovered at alpha 0, and the division below would be by zero.
    if (a == 0) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    if (a == 255) {  // what the division below gives for an opaque pixel, without dividing
        rgba[0] = static_cast<uint8_t>(argb >> 16);
        rgba[1] = static_cast<uint8_t>(argb >> 8);
        rgba[2] = static_cast<uint8_t>(argb);
        rgba[3] = 255;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const uint32_t c = (argb >> (16 - 8 * k)) & 0xFF;
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The min catches pixels whose colour exceeds their alpha: 120 at alpha 100 would give
        // 306.
        rgba[k] = static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    }
    rgba[3] = static_cast<uint8_t>(a);
}

// Rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64, which converts back to 128. Low
// alphas lose colour for good: 100 at alpha 1 becomes 0.
uint32_t CairoImage::StraightToPremultiplied(const uint8_t rgba[4]) {
    const uint32_t a = rgba[3];
    uint32_t argb = a << 24;
    for (int k = 0; k < 3; ++k) argb |= ((rgba[k] * a + 127) / 255) << (16 - 8 * k);
    return argb;
}

Bitmap CairoImage::ToBitmap() {
    if (!Ok()) return {};
    // Other formats (RGB24 or A8 from a PNG) are painted onto ARGB32 first so one loop covers all.
    if (cairo_image_surface_get_format(surface_.get()) != CAIRO_FORMAT_ARGB32) {
        // The copy is ARGB32, so the call recurses only once; if it could not be created, that
        // call returns an empty Bitmap.
        CairoImage argb(Width(), Height());
        cairo_set_source_surface(argb.Context(), surface_.get(), 0, 0);
        cairo_paint(argb.Context());
        return argb.ToBitmap();
    }
    // Drawing still pending in cairo must reach memory before the pixels are read.
    cairo_surface_flush(surface_.get());
    const int w = Width(), h = Height();
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const unsigned char* src = cairo_image_surface_get_data(surface_.get());
    Bitmap out(w, h);
    uint8_t* dst = out.MutableData();
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4.
        const unsigned char* row = src + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            uint32_t argb;
            // Copying a whole native-order word lets the shifts work on either byte order.
            std::memcpy(&argb, row + x * 4, 4);
            PremultipliedToStraight(argb, dst + (static_cast<size_t>(y) * w + x) * 4);
        }
    }
    return out;
}

CairoImage CairoImage::FromBitmap(const Bitmap& bitmap) {
    CairoImage image(bitmap.Width(), bitmap.Height());
    // The failed image is returned so the caller can read Ok() and StatusText().
    if (!image.Ok()) return image;
    const int w = bitmap.Width(), h = bitmap.Height();
    const int stride = cairo_image_surface_get_stride(image.Surface());
    unsigned char* dst = cairo_image_surface_get_data(image.Surface());
    const uint8_t* src = bitmap.Data();
    for (int y = 0; y < h; ++y) {
        unsigned char* row = dst + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = StraightToPremultiplied(src + (static_cast<size_t>(y) * w + x) * 4);
            std::memcpy(row + x * 4, &argb, 4);
        }
    }
    // Tells cairo that the pixels changed without its drawing calls, so it drops anything it
    // cached from them.
    cairo_surface_mark_dirty(image.Surface());
    return image;
}
