#pragma once
#include <memory>

#include "Renderable.h"
#include "Sprite.h"

// Draws a sprite at its object's world transform, tinted by `color`.
class SpriteRenderer : public ComponentBase<SpriteRenderer, Renderable> {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;

    // World-space axis-aligned bounds of the drawn sprite (rotation and scale included).
    Rect bounds() const;

    RenderSpace Space() const override { return RenderSpace::World; }
    int SortKey() const override { return sortingOrder; }
    void Draw(const RenderContext& ctx) const override;
};
