/*
 * Turns SVG files and simple shapes into bitmaps and keeps them in one table, keyed by source and
 * pixel size, so equal requests share a bitmap. Svg and ShapeSprite convert a world size to
 * pixels, get the bitmap from the table and wrap it in a sprite whose density restores the world
 * size. Shapes are drawn at once, while a readable SVG is only loaded and its drawing put off.
 * Entries stay until Clear.
 */
#include "SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "SpriteDiskCache.h"

#include "platform/core/Log.h"
#include "platform/raster/ShapeRasterizer.h"
#include "platform/raster/SvgRasterizer.h"
#include "platform/system/Files.h"

namespace {
// Warns once per path for the whole run, however many sizes of it fail; Clear does not reset this.
void ReportUndrawable(const std::string& relativePath) {
    static std::set<std::string> reported;
    if (reported.insert(relativePath).second)
        Log::Warning("Sprite " + relativePath + " could not be drawn; showing a placeholder");
}

// Rounds to the nearest pixel but never to zero: 30.3 gives 30 and 0.2 gives 1.
int Px(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, SvgRasterizer::kMaxSide); }
} // namespace

std::map<SpriteCache::Key, std::shared_ptr<const Bitmap>>& SpriteCache::Table() {
    // Built on the first call, so code that runs during static initialisation can use it too.
    static std::map<Key, std::shared_ptr<const Bitmap>> table;
    return table;
}

std::shared_ptr<const Bitmap> SpriteCache::SvgBitmap(const std::string& relativePath, int width, int height) {
    // Clamped before the key is made, so all sizes beyond the limit share one entry.
    width = std::clamp(width, 1, SvgRasterizer::kMaxSide);
    height = std::clamp(height, 1, SvgRasterizer::kMaxSide);
    Key key{"svg:" + relativePath, width, height};
    auto& table = Table();
    if (auto it = table.find(key); it != table.end()) return it->second;
    const std::string path = (Files::AssetsFolder() / "sprites" / relativePath).string();
    std::string svg;
    if (std::ifstream in{path, std::ios::binary}) svg.assign(std::istreambuf_iterator<char>(in), {});
    // Has to be read before the text is moved into the lambda below.
    const bool readable = !svg.empty();
    // Drawn when first shown (from the disk cache when an earlier run drew it at this size); a
    // missing file is reported at once.
    auto draw = [path, relativePath, width, height, svg = std::move(svg)] {
        std::optional<Bitmap> bmp;
        if (!svg.empty())
            bmp = SpriteDiskCache::Get(svg, width, height, [&] { return SvgRasterizer::RenderFile(path, width, height); });
        if (!bmp) {
            // Without the SVG library every sprite fails alike; the library's one error line says why.
            // (A failed drawing has tried to open it already, so asking does not open it early.)
            if (svg.empty() || SvgRasterizer::Available()) ReportUndrawable(relativePath);
            bmp = Bitmap(width, height, Color(1, 0, 1, 1));
        }
        // The move hands over the pixels; returning *bmp alone would copy them.
        return std::move(*bmp);
    };
    auto shared = !readable ? std::make_shared<const Bitmap>(draw())
                              : std::make_shared<const Bitmap>(Bitmap::Deferred(width, height, std::move(draw)));
    // A placeholder is stored like any other bitmap, so a file that appears later is not looked
    // for until Clear.
    table.emplace(key, shared);
    return shared;
}

std::shared_ptr<const Sprite> SpriteCache::Svg(const std::string& relativePath, Vector2 worldSize,
                                               float pixelsPerUnit, Vector2 pivot) {
    // A width of 0.3 at 101 pixels per unit is 30.3, drawn as 30, and the density becomes 30 / 0.3
    // = 100.
    auto bmp = SvgBitmap(relativePath, Px(worldSize.x * pixelsPerUnit), Px(worldSize.y * pixelsPerUnit));
    // The density follows the rounded bitmap so the sprite keeps exactly the asked world size.
    return Sprite::Make(bmp, bmp->Width() / std::max(worldSize.x, 1e-6f), pivot);
}

std::shared_ptr<const Bitmap> SpriteCache::ShapeBitmap(Shape shape, int width, int height, float param) {
    width = std::clamp(width, 1, SvgRasterizer::kMaxSide);
    height = std::clamp(height, 1, SvgRasterizer::kMaxSide);
    // The parameter counts to the thousandth: 0.5 becomes 500, and 0.1232 and 0.1234 share the
    // bitmap drawn first.
    const int p = static_cast<int>(std::lround(param * 1000));
    Key key{"shape:" + std::to_string(static_cast<int>(shape)) + ":" + std::to_string(p), width, height};
    auto& table = Table();
    if (auto it = table.find(key); it != table.end()) return it->second;
    // The parameter is a fraction of the shorter side, so 0.5 on a 40 by 10 rectangle gives a
    // radius of 5.
    const float side = static_cast<float>(std::min(width, height));
    Bitmap bmp;
    switch (shape) {
    case Shape::Circle: bmp = ShapeRasterizer::Circle(std::min(width, height), Color::White()); break;
    case Shape::RoundedRect: bmp = ShapeRasterizer::RoundedRect(width, height, param * side, Color::White()); break;
    case Shape::RoundedRectOutline:
        bmp = ShapeRasterizer::RoundedRectOutline(width, height, param * side, std::max(2.f, side / 20), Color::White());
        break;
    case Shape::Ring:
        bmp = ShapeRasterizer::Ring(std::min(width, height), std::max(1.f, param * side), Color::White());
        break;
    }
    auto shared = std::make_shared<const Bitmap>(std::move(bmp));
    table.emplace(key, shared);
    return shared;
}

std::shared_ptr<const Sprite> SpriteCache::ShapeSprite(Shape shape, Vector2 worldSize, float pixelsPerUnit,
                                                       float param) {
    auto bmp = ShapeBitmap(shape, Px(worldSize.x * pixelsPerUnit), Px(worldSize.y * pixelsPerUnit), param);
    return Sprite::Make(bmp, bmp->Width() / std::max(worldSize.x, 1e-6f));
}

// A height of 2.64 units on 1440 pixels gives about 545. Sizes of zero or less give 100, and the
// clamp keeps extreme views from asking for tiny or huge bitmaps.
float SpriteCache::PixelsPerUnitFor(float visibleWorldHeight, float screenHeightPx) {
    if (visibleWorldHeight <= 0 || screenHeightPx <= 0) return 100;
    return std::clamp(screenHeightPx / visibleWorldHeight, 16.f, 1024.f);
}

// Drops only the table's share; a bitmap still held elsewhere lives on, and the next request makes
// a new one.
void SpriteCache::Clear() { Table().clear(); }
size_t SpriteCache::Size() { return Table().size(); }
