/*
 * Works out how large a canvas tree is drawn and finds the graphics under a point. Scale and
 * screen size are decided by the outermost canvas; nested ones ask upwards through their parents.
 * Layout is run from the root when a canvas is enabled and again before each hit test, because a
 * nested rect depends on those above it. The scene's EventSystem knows a canvas from OnEnable
 * until OnDisable.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "EventSystem.h"
#include "RectTransform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

float Canvas::scaleFactor() const {
    if (!object() || !object()->scene()) return 1;
    if (const Object* p = object()->parent())
        if (const Canvas* outer = p->GetComponentInParent<Canvas>()) return outer->scaleFactor();
    const Vector2 screen = engine().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return 1;
    Vector2 ref = referenceResolution;
    // Written as !(x > 0) so that NaN is caught too, which x <= 0 would let through.
    if (!(ref.x > 0) || !(ref.y > 0)) {
        if (!warned_)
            Log::Warning("Canvas \"" + object()->name() + "\": reference resolution " + std::to_string(ref.x) + "x" +
                         std::to_string(ref.y) + " is not positive, using 1920x1080");
        warned_ = true;
        ref = {1920, 1080};
    }
    // Expand: the whole reference rectangle stays on screen whatever the window's shape.
    if (scaleMode == CanvasScaleMode::Expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    // std::clamp would pass NaN on, so a non-finite value becomes an even blend.
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.f, 1.f) : 0.5f;
    // A geometric blend, so halving the width and doubling the height cancel out at 0.5.
    const float logW = std::log(screen.x / ref.x), logH = std::log(screen.y / ref.y);
    // A 3840x1080 screen with a 1920x1080 reference has ratios 2 and 1, so match 0.5 gives
    // sqrt(2), about 1.41.
    return std::exp(logW + (logH - logW) * match);
}

bool Canvas::isRootCanvas() const {
    const Object* p = object() ? object()->parent() : nullptr;
    return !p || !p->GetComponentInParent<Canvas>();
}

std::shared_ptr<const Bitmap> Canvas::FindShape(const UiShapeKey& key) const {
    for (const auto& [k, shape] : shapes_)
        if (k == key) return shape.lock();
    return nullptr;
}

void Canvas::KeepShape(const UiShapeKey& key, const std::shared_ptr<const Bitmap>& shape) {
    // Also clears entries whose bitmap is gone, so the list does not fill up with dead shapes and
    // holds one entry per key.
    std::erase_if(shapes_, [&](const auto& entry) { return entry.first == key || entry.second.expired(); });
    shapes_.emplace_back(key, shape);
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // No early exit: the last canvas found on the way up is the outermost.
    for (Object* p = object()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

Rect Canvas::rect() const {
    if (isRootCanvas()) {
        const Vector2 s = object() && object()->scene() ? engine().screenSize() : Vector2{};
        return {0, 0, s.x, s.y};
    }
    const RectTransform* rt = object()->GetComponent<RectTransform>();
    return rt ? rt->rect() : object()->parent()->GetComponentInParent<Canvas>()->rect();
}

void Canvas::HitTest(Vector2 screenPos, std::vector<Graphic*>& out) {
    // Cleared before the early return, so the caller never sees hits of an earlier call.
    out.clear();
    if (!object() || !object()->scene()) return;
    UiLayout::LayOutCanvas(rootCanvas(), false);
    hits_.clear();
    uint32_t order = 0;
    UiLayout::CollectHits(*object(), this, screenPos, hits_, order);
    UiLayout::SortTopmostFirst(hits_);
    for (const UiHit& h : hits_) out.push_back(h.graphic);
}

void Canvas::OnEnable() {
    scene().Extension<EventSystem>().AddCanvas(*this);
    // Laid out at once, so a canvas shown or built mid-frame has rects before the next layout pass.
    UiLayout::LayOutCanvas(rootCanvas(), false);
}

void Canvas::OnDisable() {
    if (auto* es = scene().FindExtension<EventSystem>()) es->RemoveCanvas(*this);
}
