/*
 * Places a sprite by its object's world position, rotation and scale, once as a world-space box
 * (bounds) and once as a pixel rectangle for the renderer (Draw). Both take the sprite's size from
 * WorldSize and use absolute scale, so a negative scale never gives a negative size.
 */
#include "SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "Object.h"
#include "Renderer.h"

// Rotates the four corners around the pivot and takes their extremes. A 2x1 sprite with a centred
// pivot, turned 90 degrees, gives a box 1 wide and 2 high.
Rect SpriteRenderer::bounds() const {
    if (!sprite || !object()) return Rect(object() ? object()->position().x : 0, object() ? object()->position().y : 0, 0, 0);
    const Vector2 size = sprite->WorldSize();
    const Vector3 s = object()->lossyScale();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const float left = -sprite->pivot.x * w, bottom = -sprite->pivot.y * h;
    const float rad = object()->rotation() * kDegToRad, c = std::cos(rad), sn = std::sin(rad);
    const Vector3 p = object()->position();
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const float x = left + ((i & 1) ? w : 0), y = bottom + ((i & 2) ? h : 0);
        const float wx = p.x + x * c - y * sn, wy = p.y + x * sn + y * c;
        xMin = std::min(xMin, wx); xMax = std::max(xMax, wx);
        yMin = std::min(yMin, wy); yMax = std::max(yMax, wy);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

void SpriteRenderer::Draw(const RenderContext& ctx) const {
    if (!sprite || !sprite->bitmap || !ctx.camera || color.a <= 0) return;
    const Vector2 size = sprite->WorldSize();
    const Vector3 s = object()->lossyScale();
    const float ppu = ctx.camera->PixelsPerUnit();
    const float wPx = size.x * std::fabs(s.x) * ppu, hPx = size.y * std::fabs(s.y) * ppu;
    if (wPx <= 0 || hPx <= 0) return;
    const Vector3 sp = ctx.camera->WorldToScreenPoint(object()->position());
    // Screen points count y upwards and the renderer downwards, hence this flip and the 1 -
    // pivot.y below.
    const float yDown = ctx.screenSize.y - sp.y;
    const Vector2 pivotPx{sprite->pivot.x * wPx, (1 - sprite->pivot.y) * hPx};
    const Rect dst{sp.x - pivotPx.x, yDown - pivotPx.y, wPx, hPx};
    // Cull what lies fully outside the output.
    const float reach = wPx + hPx;
    // With the pivot inside the sprite, no rotated corner lies further from it than width plus
    // height, so this margin never culls a visible sprite.
    if (dst.xMax() + reach < 0 || dst.x - reach > ctx.screenSize.x || dst.yMax() + reach < 0 ||
        dst.y - reach > ctx.screenSize.y)
        return;
    // A negative scale and a set flip cancel each other out.
    ctx.renderer.DrawBitmap(*sprite->bitmap, dst, -object()->rotation(), pivotPx, color, flipX != (s.x < 0),
                            flipY != (s.y < 0));
}
