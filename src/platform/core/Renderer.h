#pragma once
// What the render pass asks of a backend. Coordinates are output pixels with the origin at the top
// left and y running down (the backends' native orientation).
#include <optional>

#include "Bitmap.h"
#include "Geometry.h"

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual Vector2 OutputSize() const = 0;
    virtual void Clear(Color color) = 0;
    // Draws the whole bitmap stretched over `dst`, rotated by `angleDeg` clockwise about `pivot`
    // (relative to dst's top-left corner), tinted by `tint` (alpha included).
    virtual void DrawBitmap(const Bitmap& bitmap, const Rect& dst, float angleDeg, Vector2 pivot, Color tint,
                            bool flipX, bool flipY) = 0;
    virtual void FillRect(const Rect& dst, Color color) = 0;
    // Limits drawing to a rectangle (scroll views); nullopt lifts the limit.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
};
