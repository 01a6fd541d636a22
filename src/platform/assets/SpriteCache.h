#pragma once
// Sprites from our own SVG files (assets/sprites/...) and from shapes drawn in code, rasterised once
// per pixel size and shared. Scenes ask for a world size and a density (pixels per world unit, taken
// from the display: see PixelsPerUnitFor), so art is as crisp as the screen it is shown on.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Bitmap.h"
#include "platform/core/Geometry.h"
#include "platform/core/Sprite.h"

enum class Shape { Circle, RoundedRect, Ring, RoundedRectOutline };

class SpriteCache {
public:
    // The SVG file `relativePath` (below assets/sprites/) at exactly width x height pixels. A missing
    // or broken file logs once and gives a small magenta placeholder, so a scene still shows.
    static std::shared_ptr<const Bitmap> SvgBitmap(const std::string& relativePath, int width, int height);
    // A sprite of `worldSize` world units rasterised at `pixelsPerUnit`.
    static std::shared_ptr<const Sprite> Svg(const std::string& relativePath, Vector2 worldSize,
                                             float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f});
    // White shapes (tinted at draw time). `param` is the corner radius or ring thickness as a
    // fraction of the smaller side (an outline's stroke is a twentieth of it).
    static std::shared_ptr<const Bitmap> ShapeBitmap(Shape shape, int width, int height, float param = 0);
    static std::shared_ptr<const Sprite> ShapeSprite(Shape shape, Vector2 worldSize, float pixelsPerUnit,
                                                     float param = 0);
    // A density that keeps sprites sharp for a scene whose camera shows `visibleWorldHeight` units on
    // a screen `screenHeightPx` tall (clamped so a huge window does not make huge bitmaps).
    static float PixelsPerUnitFor(float visibleWorldHeight, float screenHeightPx);

    static void Clear();
    static size_t Size();

private:
    using Key = std::tuple<std::string, int, int>;
    static std::map<Key, std::shared_ptr<const Bitmap>>& Table();
};
