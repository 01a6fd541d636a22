/*
 * Fits the view to a required world rectangle and converts between screen pixels and world units.
 * Fit sets the size and position that the other methods then read, and the conversions share one
 * scale, PixelsPerUnit.
 */
#include "Camera.h"

#include <algorithm>

#include "Engine.h"
#include "Object.h"

Vector2 Camera::screenSize() const {
    if (object() && object()->scene()) return engine().screenSize();
    return {1280, 720};
}

void Camera::Fit(Vector2 screen) {
    if (!requiredRect_ || screen.x <= 0 || screen.y <= 0) return;
    const Rect& r = *requiredRect_;
    const float aspect = screen.x / screen.y;
    // The larger need wins: a 16 x 8 rectangle on 1280 x 720 needs 4 for its height and 4.5 for
    // its width, so 4.5.
    orthographicSize = std::max(r.height / 2, r.width / (2 * aspect));
    const Vector2 c = r.center();
    const Vector3 p = object()->position();
    // Centred, or lower by what keeps its top clear, never past the bottom edge.
    const float ppu = screen.y / (2 * orthographicSize), spare = screen.y - r.height * ppu;
    // In that example the scale is 80 and 80 pixels are spare, 40 above. A keepClearTop of 60
    // lacks 20, so the camera rises 0.25 units and the picture sinks by 20 pixels.
    const float down = keepClearTop > 0 ? std::clamp(keepClearTop - spare / 2, 0.f, spare / 2) : 0.f;
    object()->SetPosition({c.x, c.y + down / ppu, p.z});
}

float Camera::PixelsPerUnit() const {
    const Vector2 s = screenSize();
    return orthographicSize > 0 ? s.y / (2 * orthographicSize) : 1;
}

Rect Camera::VisibleWorldRect() const {
    const Vector2 s = screenSize();
    const float halfH = orthographicSize, halfW = orthographicSize * (s.y > 0 ? s.x / s.y : 1);
    const Vector3 p = object()->position();
    return Rect::MinMax(p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 s = screenSize();
    const float ppu = PixelsPerUnit();
    const Vector3 p = object()->position();
    return {p.x + (screen.x - s.x / 2) / ppu, p.y + (screen.y - s.y / 2) / ppu, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 s = screenSize();
    const float ppu = PixelsPerUnit();
    const Vector3 p = object()->position();
    return {s.x / 2 + (world.x - p.x) * ppu, s.y / 2 + (world.y - p.y) * ppu, 0};
}
