#include "WarmUpRenderer.h"

void WarmUpRenderer::DrawBitmap(const Bitmap& bitmap, const Rect&, float, Vector2, Color, bool, bool) {
    (void)bitmap.Data();  // makes a lazily rasterised bitmap's pixels
}
