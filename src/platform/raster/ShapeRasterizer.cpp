/*
 * Draws filled shapes with cairo, one fresh image per call. The public functions share one course:
 * SizeOk turns away bad sizes, a CairoImage is made, one or two closed sub-paths are added to its
 * context, and FillPath colours them and returns the pixels. Nothing is ever stroked: a ring or an
 * outline is an outer and an inner path whose overlap the even-odd rule leaves empty. No state
 * survives a call.
 */
#include "ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "CairoImage.h"
#include "SvgRasterizer.h"
#include "platform/core/Log.h"

namespace {
// Runs before the CairoImage is made, so a refused size allocates no surface. The shape's name
// serves only the warning.
bool SizeOk(const char* shape, int width, int height) {
    if (width > 0 && height > 0 && width <= SvgRasterizer::kMaxSide && height <= SvgRasterizer::kMaxSide) return true;
    Log::Warning(std::string("shape: bad size for ") + shape + ": " + std::to_string(width) + "x" +
                 std::to_string(height));
    return false;
}

// NaN and negative lengths become 0 so cairo never sees them.
double Length(float v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

// Adds one closed sub-path without filling it, so that a caller can add a second before FillPath.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners may not overlap: 100x40 with r = 30 gives min(30, 50, 20) = 20, which makes the
    // short sides half circles.
    r = std::min({r, w / 2, h / 2});
    constexpr double kQuarter = std::numbers::pi / 2;
    // cairo_arc draws a line from the current point to its start. A new sub-path has no current
    // point, so no stray line leads here from a shape added before.
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles turn clockwise. The arcs go top right, bottom right,
    // bottom left, top left, and cairo joins them with the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// Fills the current path and hands back the pixels. Even-odd (the default here) lets an inner
// sub-path cut a hole, which is how rings and outlines are made.
Bitmap FillPath(CairoImage& image, Color color, cairo_fill_rule_t rule = CAIRO_FILL_RULE_EVEN_ODD) {
    cairo_t* cr = image.Context();
    cairo_set_fill_rule(cr, rule);
    // The channels are clamped here because Color holds floats that may lie outside 0..1.
    cairo_set_source_rgba(cr, std::clamp(color.r, 0.f, 1.f), std::clamp(color.g, 0.f, 1.f),
                          std::clamp(color.b, 0.f, 1.f), std::clamp(color.a, 0.f, 1.f));
    cairo_fill(cr);
    return image.ToBitmap();
}
} // namespace

Bitmap ShapeRasterizer::Circle(int diameterPx, Color color) {
    if (!SizeOk("circle", diameterPx, diameterPx)) return {};
    CairoImage image(diameterPx, diameterPx);
    const double r = diameterPx / 2.0;
    CirclePath(image.Context(), r, r, r);
    return FillPath(image, color);
}

Bitmap ShapeRasterizer::Ring(int diameterPx, float thicknessPx, Color color) {
    if (!SizeOk("ring", diameterPx, diameterPx)) return {};
    CairoImage image(diameterPx, diameterPx);
    const double r = diameterPx / 2.0;
    // A diameter of 64 and a thickness of 4 give r = 32 and inner = 28. A thickness of 0 makes
    // both circles the same, and even-odd then leaves nothing filled.
    const double inner = r - Length(thicknessPx);
    CirclePath(image.Context(), r, r, r);
    // Once the band reaches the centre there is no hole to cut, and the outer circle alone fills
    // as a disc.
    if (inner > 0) CirclePath(image.Context(), r, r, inner);
    return FillPath(image, color);
}

Bitmap ShapeRasterizer::RoundedRect(int width, int height, float radiusPx, Color color) {
    if (!SizeOk("rounded rect", width, height)) return {};
    CairoImage image(width, height);
    RoundedRectPath(image.Context(), 0, 0, width, height, Length(radiusPx));
    return FillPath(image, color);
}

Bitmap ShapeRasterizer::RoundedRectOutline(int width, int height, float radiusPx, float strokePx, Color color) {
    if (!SizeOk("rounded rect outline", width, height)) return {};
    CairoImage image(width, height);
    // For 100x50 with radius 10 and stroke 4 the inner path is 92x42 at (4, 4) with radius 6. From
    // a stroke of 25 on, no inner box is left and the shape is filled whole.
    const double r = Length(radiusPx), s = Length(strokePx);
    RoundedRectPath(image.Context(), 0, 0, width, height, r);
    // The inner edge follows the outer one at a constant distance, so its corners shrink by s.
    if (width > 2 * s && height > 2 * s)
        RoundedRectPath(image.Context(), s, s, width - 2 * s, height - 2 * s, std::max(0.0, r - s));
    return FillPath(image, color);
}

Bitmap ShapeRasterizer::Polygon(int width, int height, std::span<const Vector2> points, Color color) {
    if (!SizeOk("polygon", width, height)) return {};
    CairoImage image(width, height);
    // Checked after the image exists, so that the caller still gets a bitmap of the size asked
    // for.
    if (points.size() < 3) {
        Log::Warning("shape: a polygon needs at least 3 points, got " + std::to_string(points.size()));
        return image.ToBitmap();
    }
    cairo_t* cr = image.Context();
    for (const Vector2& p : points) {
        // Scales the 0..1 point to pixels; a coordinate that is NaN or infinite becomes 0. Points
        // outside the box are not clamped, the surface's edge cuts the shape off.
        const double x = std::isfinite(p.x) ? p.x * width : 0, y = std::isfinite(p.y) ? p.y * height : 0;
        // On an empty path cairo_line_to acts as a move, so the first point needs no case of its
        // own.
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Non-zero winding: a self-crossing star should come out solid, as one would draw it.
    return FillPath(image, color, CAIRO_FILL_RULE_WINDING);
}
