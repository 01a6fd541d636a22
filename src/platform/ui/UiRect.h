#pragma once
// Where a new element goes inside its parent, for the builders: anchors, pivot, the pivot's offset
// from the anchors and the size beyond what the anchors span, in reference pixels.
#include "RectTransform.h"

struct UiRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};  // anchoredPosition
    Vector2 size{100, 100};  // sizeDelta

    // Anchored at a point of the parent (0..1 each way), the pivot at the same fraction of the
    // element: At({0, 1}, {20, -20}, {200, 80}) puts a 200x80 element 20 px inside the top-left corner.
    static UiRect At(Vector2 anchor, Vector2 position, Vector2 size) { return {anchor, anchor, anchor, position, size}; }
    static UiRect Centered(Vector2 position, Vector2 size) { return At({0.5f, 0.5f}, position, size); }
    // Stretched over the parent, `inset` inside each edge.
    static UiRect Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
    // Stretched between two anchor points, offsets from each.
    static UiRect Between(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
        const Vector2 pivot{0.5f, 0.5f};
        const Vector2 size = offsetMax - offsetMin;
        return {anchorMin, anchorMax, pivot, {offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y}, size};
    }

    void ApplyTo(RectTransform& rt) const {
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.offsetMin = {position.x - size.x * pivot.x, position.y - size.y * pivot.y};
        rt.offsetMax = rt.offsetMin + size;
    }
};
