/*
 * Gives drawn elements their shared groundwork: finding the rect and canvas, turning layout pixels
 * (y up) into output pixels (y down), and BeginDraw, which a subclass calls first to learn whether
 * to draw and to have the clip set.
 */
#include "Graphic.h"

#include "Canvas.h"
#include "RectTransform.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Renderer.h"

RectTransform* Graphic::rectTransform() const {
    if (rectTransform_) return rectTransform_;
    // Before Awake has stored the pointer it is looked up at each call.
    return object() ? object()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const { return object() ? object()->GetComponentInParent<Canvas>() : nullptr; }

int Graphic::SortKey() const {
    const Canvas* c = canvas();
    return c ? c->sortingOrder : 0;
}

void Graphic::Awake() {
    rectTransform_ = object()->GetComponent<RectTransform>();
    if (!rectTransform_) {
        rectTransform_ = &object()->AddComponent<RectTransform>();
        rectTransform_->FillParent();
    }
}

// A copied graphic still points at the source's RectTransform until this swaps in the clone's.
void Graphic::RemapReferences(const CloneMap& map) { rectTransform_ = map.Remap(rectTransform_); }

Vector2 Graphic::OutputScale(const RenderContext& ctx) const {
    const Vector2 screen = engine().screenSize();
    return {screen.x > 0 ? ctx.screenSize.x / screen.x : 1, screen.y > 0 ? ctx.screenSize.y / screen.y : 1};
}

Rect Graphic::ToOutput(const RenderContext& ctx, const Rect& r) const {
    const Vector2 k = OutputScale(ctx);
    const float screenH = engine().screenSize().y;
    // On a screen 1000 high at scale 1, a rect from y 100 to 150 starts at 850 in the output.
    return {r.x * k.x, (screenH - r.yMax()) * k.y, r.width * k.x, r.height * k.y};
}

bool Graphic::BeginDraw(const RenderContext& ctx) const {
    const Canvas* c = canvas();
    const RectTransform* rt = rectTransform();
    if (!c || !c->enabled || !rt || !rt->isLaidOut() || DrawColor().a <= 0) return false;
    if (rt->clip()) {
        // Rows of a long list that are scrolled away cost nothing.
        if (!rt->clip()->Overlaps(rt->rect())) return false;
        const Rect clip = ToOutput(ctx, *rt->clip());
        if (clip.width <= 0 || clip.height <= 0) return false;
        ctx.renderer.SetClip(clip);
    } else {
        // Clears the clip an earlier element may have left on the renderer.
        ctx.renderer.SetClip(std::nullopt);
    }
    return true;
}
