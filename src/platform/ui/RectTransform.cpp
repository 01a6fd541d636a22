/*
 * Computes where an element lies from its anchors, offsets and pivot. LayOut builds the local rect
 * from the parent's context, combines the object's scale with the parent's map to the screen, and
 * returns the context its children need, so parents must be laid out first. The setters touch only
 * anchors and offsets; rects keep their old values until the next LayOut. The queries and
 * conversions read the context stored by that layout.
 */
#include "RectTransform.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace {
// Without an earlier clip, b alone is the limit. Rects that miss each other give an empty rect,
// not a negative size: x ranges 0..10 and 20..30 give 20..20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

float SafeDiv(float a, float b) { return b != 0 ? a / b : 0; }
} // namespace

Rect UiFrame::Apply(const Rect& r) const {
    // A negative scale swaps the corners, so they are sorted again: x 10..30 at scale -1 and
    // origin 0 becomes -30..-10.
    const Vector2 a = Apply(Vector2{r.xMin(), r.yMin()}), b = Apply(Vector2{r.xMax(), r.yMax()});
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 s = sizeDelta();
    return {offsetMin.x + s.x * pivot.x, offsetMin.y + s.y * pivot.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 d = position - anchoredPosition();
    offsetMin += d;
    offsetMax += d;
}

void RectTransform::SetSizeDelta(Vector2 size) {
    const Vector2 p = anchoredPosition();
    // The pivot's position is read before the offsets change. Offsets -50..50 with pivot 0.5 and
    // size 60 become -30..30; with pivot 0 they become -50..10.
    offsetMin = {p.x - size.x * pivot.x, p.y - size.y * pivot.y};
    offsetMax = offsetMin + size;
}

void RectTransform::SetSize(Vector2 size) {
    // The anchors already span this much of the parent; the rest comes from sizeDelta.
    const Vector2 parentRef = laidOut_ ? parent_.rect.size() / (parent_.scaleFactor > 0 ? parent_.scaleFactor : 1)
                                       : Vector2{};
    // With a parent 400 reference pixels wide and anchors at 0.25 and 0.75, the anchors span 200,
    // so a width of 300 needs a sizeDelta of 100. Before the first layout the parent counts as
    // zero-sized.
    SetSizeDelta({size.x - parentRef.x * (anchorMax.x - anchorMin.x), size.y - parentRef.y * (anchorMax.y - anchorMin.y)});
}

void RectTransform::FillParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {inset, inset};
    offsetMax = {-inset, -inset};
}

bool RectTransform::Contains(Vector2 p) const {
    return laidOut_ && screenRect_.width > 0 && screenRect_.height > 0 && screenRect_.Contains(p) &&
           (!parent_.clip || parent_.clip->Contains(p));
}

Vector2 RectTransform::size() const {
    const float s = parent_.scaleFactor > 0 ? parent_.scaleFactor : 1;
    return localRect_.size() / s;
}

Vector2 RectTransform::ScreenToReferenceDelta(Vector2 d) const {
    const UiFrame& f = parent_.frame;
    // anchoredPosition is measured in the parent's space, so this element's own localScale is left
    // out. With a parent scale of 1.5 and a scale factor of 2, 30 screen pixels are 10 reference
    // pixels. A zero scale yields no movement.
    return {SafeDiv(d.x, f.scale.x * parent_.scaleFactor), SafeDiv(d.y, f.scale.y * parent_.scaleFactor)};
}

UiLayoutContext RectTransform::LayOut(const UiLayoutContext& parent, bool clipsChildren) {
    parent_ = parent;
    const Rect& pr = parent.rect;
    const float s = parent.scaleFactor;
    const float x0 = pr.x + pr.width * anchorMin.x + offsetMin.x * s;
    const float y0 = pr.y + pr.height * anchorMin.y + offsetMin.y * s;
    // A negative size (offsets crossing) collapses to nothing at the lower corner.
    const float x1 = std::max(x0, pr.x + pr.width * anchorMax.x + offsetMax.x * s);
    const float y1 = std::max(y0, pr.y + pr.height * anchorMax.y + offsetMax.y * s);
    localRect_ = Rect::MinMax(x0, y0, x1, y1);

    // localScale scales about the pivot: parent point = c + k * (local - c).
    const Vector3 ls = object() ? object()->localScale() : Vector3{1, 1, 1};
    const Vector2 k{ls.x, ls.y};
    const Vector2 c{x0 + (x1 - x0) * pivot.x, y0 + (y1 - y0) * pivot.y};
    // The formula expands to c * (1 - k) + k * local, and its constant part goes through the
    // parent's map. Under an unscaled parent, a pivot at 100 with k = 0.5 gives origin 50, and
    // local 100 still lands on 100.
    frame_.origin = parent.frame.Apply(Vector2{c.x * (1 - k.x), c.y * (1 - k.y)});
    frame_.scale = {parent.frame.scale.x * k.x, parent.frame.scale.y * k.y};
    screenRect_ = frame_.Apply(localRect_);
    laidOut_ = true;

    UiLayoutContext child{localRect_, frame_, parent.clip, s};
    // Only the children get the narrower clip; this element's own clip stays the parent's.
    if (clipsChildren) child.clip = Intersect(parent.clip, screenRect_);
    return child;
}

UiLayoutContext RectTransform::LayOutAsRoot(const Rect& screen, float scaleFactor) {
    parent_ = UiLayoutContext{screen, UiFrame{}, std::nullopt, scaleFactor};
    localRect_ = screenRect_ = screen;
    frame_ = UiFrame{};
    laidOut_ = true;
    return parent_;
}
