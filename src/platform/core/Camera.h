#pragma once
// An orthographic camera looking down -z: `orthographicSize` is half the visible height in world units.
// A scene names the world rectangle its play needs (KeepVisible); the camera then centres on it and
// sizes itself so that the rectangle stays fully visible at any window shape.
#include <optional>

#include "Component.h"
#include "Geometry.h"

class Camera : public ComponentBase<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.12f, 0.12f, 0.14f, 1};

    void KeepVisible(const Rect& worldRect) { requiredRect_ = worldRect; }
    // Screen pixels along the top edge that the required rectangle moves down out of, as far as the
    // window has height to spare (an interface over the field's top); 0 centres it.
    float keepClearTop = 0;
    const std::optional<Rect>& requiredRect() const { return requiredRect_; }

    // Screen pixels with y from the bottom edge <-> world units.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Visible world rectangle and the pixels one world unit covers, at the current screen size.
    Rect VisibleWorldRect() const;
    float PixelsPerUnit() const;
    Vector2 screenSize() const;

    // Applies the required rectangle for `screen` (called by the engine before each frame's Update).
    void Fit(Vector2 screen);

private:
    std::optional<Rect> requiredRect_;
};
