#pragma once
// Where an interface element sits inside its parent: anchors (fractions of the parent's rect), offsets
// from those anchors (canvas reference pixels, multiplied by the canvas scale factor) and a pivot
// (0..1 of its own rect) that size changes and the object's localScale keep in place. The object's
// position and rotation play no part. The event system lays every canvas out top-down once a frame
// and before hit tests; rect() is the result in screen pixels with y from the bottom edge, the same
// space as touch positions.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

// Maps an element's local layout pixels to screen pixels: screen = origin + local * scale. The scale
// is the product of the objects' localScale (pop-up animations), never the canvas scale factor.
struct UiFrame {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    Rect Apply(const Rect& r) const;
};

// What an element is laid out in: its parent's rect and where that lands on the screen.
struct UiLayoutContext {
    Rect rect;                 // in the parent's local pixels
    UiFrame frame;             // parent local -> screen
    std::optional<Rect> clip;  // screen rect that drawing and hits are limited to
    float scaleFactor = 1;     // of the root canvas
};

class RectTransform : public ComponentBase<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{-50, -50};
    Vector2 offsetMax{50, 50};
    Vector2 pivot{0.5f, 0.5f};

    // The pivot's offset from its anchor point, in reference pixels; setting it moves the element.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Size beyond what the anchors span, in reference pixels; setting it keeps the pivot in place.
    Vector2 sizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(Vector2 size);
    // Gives the element this size (reference pixels) under its current anchors, pivot kept.
    void SetSize(Vector2 size);
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Anchors on the parent's corners with offsets `inset` inside them.
    void FillParent(float inset = 0);

    // ---- results of the last layout
    Rect rect() const { return screenRect_; }
    // Inside the rect and inside every clipping ancestor (a scroll view's viewport).
    bool Contains(Vector2 screenPos) const;
    // Laid-out size in reference pixels, before localScale.
    Vector2 size() const;
    // The rect in local pixels (canvas-scaled, before localScale) and its map to the screen.
    const Rect& localRect() const { return localRect_; }
    const UiFrame& frame() const { return frame_; }
    const std::optional<Rect>& clip() const { return parent_.clip; }
    float scaleFactor() const { return parent_.scaleFactor; }
    bool isLaidOut() const { return laidOut_; }
    // A movement on the screen as the change of anchoredPosition that produces it.
    Vector2 ScreenToReferenceDelta(Vector2 screenDelta) const;

    // ---- layout (driven by UiLayout)
    // Lays this element out in `parent` and returns what its children are laid out in.
    UiLayoutContext LayOut(const UiLayoutContext& parent, bool clipsChildren);
    // A root canvas's element covers the screen whatever its anchors say.
    UiLayoutContext LayOutAsRoot(const Rect& screen, float scaleFactor);
    const UiLayoutContext& parentContext() const { return parent_; }

private:
    UiLayoutContext parent_;
    Rect localRect_;
    UiFrame frame_;
    Rect screenRect_;
    bool laidOut_ = false;
};
