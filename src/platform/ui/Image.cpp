/*
 * Draws one of three things: a sprite, a rounded shape or a plain rectangle. Rounded shapes are
 * white bitmaps made by EnsureShape, from Refresh or at the latest in Draw, and coloured when
 * drawn. Elements under one root canvas share them by size, radius and rim.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "RectTransform.h"
#include "platform/core/Renderer.h"
#include "platform/raster/ShapeRasterizer.h"

// Needs a sprite with a bitmap; Draw checks both first.
Rect Image::Fitted(const Rect& r) const {
    const Bitmap& b = *sprite->bitmap;
    if (!preserveAspect || b.Empty() || r.width <= 0 || r.height <= 0) return r;
    const float aspect = static_cast<float>(b.Width()) / static_cast<float>(b.Height());
    float w = r.width, h = r.width / aspect;
    // A 200x100 bitmap in a 300x100 rect has aspect 2: full width would need a height of 150, so
    // height becomes 100 and width 200, leaving 50 on each side.
    if (h > r.height) {
        h = r.height;
        w = h * aspect;
    }
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void Image::EnsureShape() const {
    const RectTransform* rt = rectTransform();
    if (sprite || !rt || !rt->isLaidOut() || !(cornerRadius > 0)) return;
    // Built at the size before localScale, so a pop-up animation stretches it instead of rebuilding.
    const int w = static_cast<int>(std::lround(rt->localRect().width));
    const int h = static_cast<int>(std::lround(rt->localRect().height));
    const float radius = cornerRadius * rt->scaleFactor();
    const float rim = std::max(0.f, outlineWidth) * rt->scaleFactor();
    // The radius is above 0 here, so the initial -1 cannot match and the first call builds.
    if (w == shapeW_ && h == shapeH_ && radius == shapeRadius_ && rim == rimWidth_) return;
    shapeW_ = w;
    shapeH_ = h;
    shapeRadius_ = radius;
    rimWidth_ = rim;
    // The size is already noted, so an element with no area is not tried again until something
    // changes.
    if (w < 1 || h < 1) {
        shape_.reset();
        rim_.reset();
        return;
    }
    shape_ = Shape({w, h, radius, 0});
    rim_ = rim > 0 ? Shape({w, h, radius, rim}) : nullptr;
    ++shapeBuilds_;
}

std::shared_ptr<const Bitmap> Image::Shape(const UiShapeKey& key) const {
    Canvas* root = canvas() ? &canvas()->rootCanvas() : nullptr;
    // Outside a canvas there is nowhere to share the shape, so it is made for this element alone.
    if (root)
        if (auto kept = root->FindShape(key)) return kept;
    // White lets elements of different colours use the same bitmap.
    auto made = std::make_shared<const Bitmap>(
        key.rim > 0 ? ShapeRasterizer::RoundedRectOutline(key.width, key.height, key.radius, key.rim, Color::White())
                    : ShapeRasterizer::RoundedRect(key.width, key.height, key.radius, Color::White()));
    if (root) root->KeepShape(key, made);
    return made;
}

void Image::Draw(const RenderContext& ctx) const {
    if (!BeginDraw(ctx)) return;
    const RectTransform& rt = *rectTransform();
    const Rect screen = rt.rect();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (sprite) {
        // A sprite without pixels draws nothing; it does not fall back to the filled rectangle.
        if (!sprite->bitmap || sprite->bitmap->Empty()) return;
        ctx.renderer.DrawBitmap(*sprite->bitmap, ToOutput(ctx, Fitted(screen)), 0, {0, 0}, DrawColor(), false, false);
        return;
    }
    if (cornerRadius > 0) {
        EnsureShape();
        if (!shape_ || shape_->Empty()) return;
        const Rect out = ToOutput(ctx, screen);
        ctx.renderer.DrawBitmap(*shape_, out, 0, {0, 0}, DrawColor(), false, false);
        if (rim_ && !rim_->Empty()) {
            Color rim = outlineColor;
            // The rim takes over the fill's alpha so both fade together: at half alpha an opaque
            // rim is drawn at 0.5.
            rim.a *= DrawColor().a;
            ctx.renderer.DrawBitmap(*rim_, out, 0, {0, 0}, rim, false, false);
        }
        return;
    }
    ctx.renderer.FillRect(ToOutput(ctx, screen), DrawColor());
}

bool Image::CoversOutput(const RenderContext& ctx) const {
    // Sprites and rounded corners may let the background through, so they never count as covering.
    if (sprite || cornerRadius > 0 || DrawColor().A8() < 255) return false;
    const Canvas* c = canvas();
    const RectTransform* rt = rectTransform();
    if (!c || !c->enabled || !rt || !rt->isLaidOut() || rt->clip()) return false;
    const Rect out = ToOutput(ctx, rt->rect());
    return out.x <= 0 && out.y <= 0 && out.xMax() >= ctx.screenSize.x && out.yMax() >= ctx.screenSize.y;
}
