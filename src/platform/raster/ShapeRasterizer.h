#pragma once
// Anti-aliased shapes drawn in code, for sprites that need no SVG file. Shapes are usually white so
// that sprites are tinted at draw time, but any colour works. Sizes are in pixels; a size that is not
// positive (or beyond SvgRasterizer::kMaxSide) logs a warning and gives an empty Bitmap.
#include <span>

#include "platform/core/Bitmap.h"
#include "platform/core/Geometry.h"

class ShapeRasterizer {
public:
    static Bitmap Circle(int diameterPx, Color color);
    // The band between the outer edge and a circle thicknessPx further in (a full disc when thick).
    static Bitmap Ring(int diameterPx, float thicknessPx, Color color);
    // The radius is clamped to half the shorter side (a pill shape at most).
    static Bitmap RoundedRect(int width, int height, float radiusPx, Color color);
    // The outline lies inside the box: its outer edge is the box itself.
    static Bitmap RoundedRectOutline(int width, int height, float radiusPx, float strokePx, Color color);
    // Points in 0..1 of the box, x to the right and y downwards (as in the bitmap's rows). Fewer
    // than three points draw nothing: a transparent bitmap of the size and a warning.
    static Bitmap Polygon(int width, int height, std::span<const Vector2> points, Color color);
};
