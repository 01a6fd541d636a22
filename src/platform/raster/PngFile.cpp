/*
 * Converts between Bitmap and PNG by way of a CairoImage, which cairo writes or reads; each
 * failure is logged and returned as false or nullopt.
 */
#include "PngFile.h"

#include "CairoImage.h"
#include "platform/core/Log.h"

bool PngFile::Save(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.Empty()) {
        Log::Error("png: nothing to save (empty bitmap) to " + path);
        return false;
    }
    CairoImage image = CairoImage::FromBitmap(bitmap);
    if (!image.Ok()) {
        Log::Error("png: cannot prepare " + path + ": " + image.StatusText());
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png(image.Surface(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("png: cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::optional<Bitmap> PngFile::Load(const std::string& path) {
    // Cairo reports a missing or broken file through the status of the surface it returns, not a
    // null pointer, so Ok() catches both.
    CairoImage image(cairo_image_surface_create_from_png(path.c_str()));
    if (!image.Ok()) {
        Log::Error("png: cannot read " + path + ": " + image.StatusText());
        return std::nullopt;
    }
    return image.ToBitmap();
}
