/*
 * Renders SVG text through librsvg, whose functions are reached by pointers in RsvgLibrary.
 * RenderFile and RenderString differ only in where the text comes from and in the name used for
 * log lines; both end in Render. There the size is checked, the text parsed, a viewport chosen, a
 * cairo surface made and the document drawn on it. A failure at any of these steps gives nullopt,
 * and the smart pointers release what was made up to then.
 */
#include "SvgRasterizer.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "CairoImage.h"
#include "RsvgLibrary.h"
#include "platform/core/Log.h"

namespace {
// Documents without a viewBox are drawn at their natural size; scale them like a viewBox would be.
RsvgRectangle FitWithoutViewBox(const RsvgLibrary& rsvg, RsvgHandle* handle, int width, int height) {
    // Gives the viewport that keeps the natural proportions. When the document has no usable size
    // in pixels there are no proportions to keep, and the whole box is used.
    gdouble natW = 0, natH = 0;
    if (!rsvg.handle_get_intrinsic_size_in_pixels(handle, &natW, &natH) || natW <= 0 || natH <= 0)
        return {0, 0, double(width), double(height)};
    // The tighter side decides: 200x100 in a 64x64 box gives min(0.32, 0.64) = 0.32, so 64x32
    // placed at (0, 16).
    const double scale = std::min(width / natW, height / natH);
    return {(width - natW * scale) / 2, (height - natH * scale) / 2, natW * scale, natH * scale};
}
} // namespace

std::optional<Bitmap> SvgRasterizer::RenderFile(const std::string& path, int width, int height) {
    // Binary mode hands the bytes to the parser as they are, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("svg: cannot open file " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Render(text.str(), width, height, path);
}

std::optional<Bitmap> SvgRasterizer::RenderString(std::string_view svgText, int width, int height) {
    return Render(svgText, width, height, "<inline svg>");
}

bool SvgRasterizer::Available() { return RsvgLibrary::Get() != nullptr; }

std::optional<Bitmap> SvgRasterizer::Render(std::string_view svgText, int width, int height, std::string_view name) {
    // A std::string copy, since the log messages are joined with + and a string_view does not take
    // part in that.
    const std::string where(name);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("svg: bad size " + std::to_string(width) + "x" + std::to_string(height) + " for " + where);
        return std::nullopt;
    }
    // Opened on the first drawing; without it every drawing fails (its reason was logged once).
    const RsvgLibrary* rsvg = RsvgLibrary::Get();
    if (!rsvg) return std::nullopt;
    // GLib reports errors through a pointer that must be null on entry and that the caller frees
    // when it was set.
    GError* rawError = nullptr;
    // The deleters are function pointers from the loaded library, so they are given at run time.
    // unique_ptr skips them for null, which covers a failed parse and an error that was not set.
    std::unique_ptr<RsvgHandle, decltype(rsvg->object_unref)> handle(
        rsvg->handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &rawError),
        rsvg->object_unref);
    std::unique_ptr<GError, decltype(rsvg->error_free)> error(rawError, rsvg->error_free);
    if (!handle) {
        Log::Error("svg: cannot parse " + where + ": " + (error ? error->message : "unknown error"));
        return std::nullopt;
    }

    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg->handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    // With a viewBox librsvg does the fitting itself, so it gets the full box; without one the
    // fitted rectangle has to be worked out here.
    const RsvgRectangle viewport = hasViewBox ? RsvgRectangle{0, 0, double(width), double(height)}
                                              : FitWithoutViewBox(*rsvg, handle.get(), width, height);

    // Made only after parsing, so malformed text costs no surface.
    CairoImage image(width, height);
    if (!image.Ok()) {
        Log::Error("svg: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " surface for " + where + ": " + image.StatusText());
        return std::nullopt;
    }
    // Null again for the second call; an error from parsing already belongs to `error`, and
    // reset() below frees it before taking the new one.
    rawError = nullptr;
    if (!rsvg->handle_render_document(handle.get(), image.Context(), &viewport, &rawError)) {
        error.reset(rawError);
        Log::Error("svg: cannot render " + where + ": " + (error ? error->message : "unknown error"));
        return std::nullopt;
    }
    return image.ToBitmap();
}
