#pragma once
// librsvg, opened the first time an SVG has to be drawn instead of when the program starts: it
// brings some thirty-five libraries along (pango, gio, gdk-pixbuf, libxml2, ICU, ...) whose loading
// would cost every start milliseconds before the first picture, while every start after the first
// takes its art from the raster cache on disk and draws no SVG at all.
// Get() opens it once; nullptr when the library or one of its functions is missing (the reason is
// logged once), and SvgRasterizer then fails every drawing as it fails a bad file.
#include <librsvg/rsvg.h>

class RsvgLibrary {
public:
    static const RsvgLibrary* Get();

    decltype(&rsvg_handle_new_from_data) handle_new_from_data = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) handle_get_intrinsic_dimensions = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) handle_get_intrinsic_size_in_pixels = nullptr;
    decltype(&rsvg_handle_render_document) handle_render_document = nullptr;
    // From GLib, which librsvg links: found through its handle.
    decltype(&g_object_unref) object_unref = nullptr;
    decltype(&g_error_free) error_free = nullptr;

private:
    RsvgLibrary() = default;
    // False (with the reason logged) when the library or one of its functions is missing.
    bool Open();
};
