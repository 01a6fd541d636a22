#pragma once
// A sprite stretched over the element's rect (or fitted inside it with preserveAspect), or without a
// sprite a filled rectangle, with rounded corners when cornerRadius (reference pixels) is set. The
// rounded shape is rasterised at the element's pixel size and kept until that size changes. A rounded
// shape may carry a rim of outlineWidth (reference pixels) in outlineColor along its edge, drawn
// over the fill and untouched by the tint's colour (a button's states change its fill, not its rim),
// so the element stays apart from whatever lies behind it when fill and rim contrast.
#include <memory>

#include "Canvas.h"
#include "Graphic.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Sprite.h"

class Image : public ComponentBase<Image, Graphic> {
public:
    std::shared_ptr<const Sprite> sprite;
    bool preserveAspect = false;
    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    void Refresh() override { EnsureShape(); }
    void Draw(const RenderContext& ctx) const override;
    // A plain opaque fill over the whole output, not clipped.
    bool CoversOutput(const RenderContext& ctx) const override;

    // Times the rounded shape was rasterised (it must not happen every frame).
    int shapeRasterizations() const { return shapeBuilds_; }

private:
    // Where the sprite lands inside `r` (screen pixels) with preserveAspect.
    Rect Fitted(const Rect& r) const;
    void EnsureShape() const;

    // The rounded shape at size `key` (shared with the other elements of the canvas tree that show it).
    std::shared_ptr<const Bitmap> Shape(const UiShapeKey& key) const;

    // A cache of pixels, rebuilt lazily from const Draw as well; empty pointers: nothing to draw.
    mutable std::shared_ptr<const Bitmap> shape_;
    mutable std::shared_ptr<const Bitmap> rim_;
    mutable int shapeW_ = 0, shapeH_ = 0;
    mutable float shapeRadius_ = -1, rimWidth_ = -1;
    mutable int shapeBuilds_ = 0;
};
