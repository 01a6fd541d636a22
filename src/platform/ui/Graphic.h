#pragma once
// Base of the drawn interface elements. A graphic fills its RectTransform's rect, draws after the
// world in its canvas's sortingOrder (and in hierarchy order within a canvas), limited to the clip
// of its masking ancestors. Its colour is the element's own (a theme colour); the tint multiplies it
// and belongs to whoever animates the element (a button's state colours), so neither overwrites the
// other. raycastTarget elements take hits and shield what lies behind them.
#include "platform/core/Geometry.h"
#include "platform/core/Renderable.h"

class Canvas;
class RectTransform;

class Graphic : public Renderable {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Graphic* AsGraphic() override { return this; }

    Color color = Color::White();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color DrawColor() const { return color * tint_; }

    // Found on the same object (one filling the parent is added in Awake if there is none).
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the element; nullptr outside any canvas: then nothing draws.
    Canvas* canvas() const;

    // Rebuilds cached pixels whose inputs changed; the layout pass calls it once a frame.
    virtual void Refresh() {}

    RenderSpace Space() const override { return RenderSpace::Screen; }
    int SortKey() const override;
    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    // Layout and output pixels differ when the output is not the screen size (a super-sized capture).
    Vector2 OutputScale(const RenderContext& ctx) const;
    // A screen rect (y up) as an output rect (y down).
    Rect ToOutput(const RenderContext& ctx, const Rect& screenRect) const;
    // Sets the renderer's clip for this element; false when it would draw nothing.
    bool BeginDraw(const RenderContext& ctx) const;

private:
    RectTransform* rectTransform_ = nullptr;
    Color tint_ = Color::White();
};
