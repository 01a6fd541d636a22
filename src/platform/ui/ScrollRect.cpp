/*
 * Moves the content of a scroll view and keeps it within its limits. Drags, wheel turns,
 * ScrollIntoView and the normalized setters each work out a target anchoredPosition and pass it to
 * PlaceContent, which applies it, lays the content out, clamps it and reports a change. Limits are
 * measured on screen rects, and the resulting shifts are converted to reference pixels before they
 * are applied. Outside a drag, Update repeats the clamp without raising onValueChanged.
 */
#include "ScrollRect.h"

#include <algorithm>

#include "EventSystem.h"
#include "RectMask.h"
#include "RectTransform.h"
#include "UiLayout.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace {
// How far the content's lower edge may sit: from viewMax - size up to viewMin; content smaller than
// the view keeps its start edge (`alignHigh` for the top).
float ClampStart(float start, float size, float viewMin, float viewSize, bool alignHigh) {
    // This case must come first, because std::clamp needs its lower bound not to exceed the upper
    // one. Content 40 high in a view 0..100 starts at 60 when aligned to the top.
    if (size <= viewSize) return alignHigh ? viewMin + viewSize - size : viewMin;
    // With a view of 0..100 and content 300 long, the start may lie from -200, showing the far
    // end, to 0.
    return std::clamp(start, viewMin + viewSize - size, viewMin);
}

float Normalized(float start, float size, float viewMin, float viewSize) {
    // Content 300 long starting at -50 in a view 0..100 gives 50 / 200 = 0.25. Content that fits
    // has no scroll range, and the test also avoids dividing by zero.
    return size > viewSize ? (viewMin - start) / (size - viewSize) : 0;
}
} // namespace

Rect ScrollRect::ViewRect() const {
    if (viewport) return viewport->rect();
    const RectTransform* own = object()->GetComponent<RectTransform>();
    return own ? own->rect() : Rect{};
}

bool ScrollRect::EnsureLaidOut() const {
    if (!content) return false;
    // Only content that has never been laid out triggers this full layout. The flag is read again
    // afterwards because the layout may not have reached the content.
    if (!content->isLaidOut()) scene().Extension<EventSystem>().LayOut();
    return content->isLaidOut();
}

void ScrollRect::Start() {
    Object* clipper = viewport ? viewport->object() : object();
    if (!clipper->GetComponent<RectMask>()) clipper->AddComponent<RectMask>();
}

void ScrollRect::Update() {
    // The content may have grown or shrunk since the last move.
    if (!dragging_) ClampContent();
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

void ScrollRect::ClampContent() {
    if (!EnsureLaidOut()) return;
    const Rect c = content->rect(), v = ViewRect();
    Vector2 shift;
    if (horizontal) shift.x = ClampStart(c.x, c.width, v.x, v.width, false) - c.x;
    if (vertical) shift.y = ClampStart(c.y, c.height, v.y, v.height, true) - c.y;
    // Shifts shorter than 0.0001 pixel are dropped, so rounding noise does not cause a new layout
    // on every Update.
    if (shift.SqrMagnitude() < 1e-8f) return;
    content->SetAnchoredPosition(content->anchoredPosition() + content->ScreenToReferenceDelta(shift));
    // Screen rects do not follow anchoredPosition by themselves; without this, normalizedPosition
    // would report the place before the clamp.
    UiLayout::LayOutSubtree(*content);
}

void ScrollRect::PlaceContent(Vector2 position) {
    if (!EnsureLaidOut()) return;
    const Vector2 before = content->anchoredPosition();
    content->SetAnchoredPosition(position);
    UiLayout::LayOutSubtree(*content);
    ClampContent();
    // The comparison comes after the clamp, so pushing against an edge that is already reached
    // reports nothing.
    if (content->anchoredPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 1};
    const Rect c = content->rect(), v = ViewRect();
    // Content that fits is held at the top, hence 1 here, while the horizontal value for such
    // content is 0 for the left edge.
    const float y = c.height > v.height ? (v.y - c.y) / (c.height - v.height) : 1;
    return {Normalized(c.x, c.width, v.x, v.width), y};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!EnsureLaidOut()) return;
    const Rect c = content->rect(), v = ViewRect();
    // This inverts normalizedPosition: in a view 0..100, content 300 long at 0.25 gets the start
    // -50. Input outside 0..1 is clamped.
    const Vector2 target{v.x - std::clamp(position.x, 0.f, 1.f) * std::max(0.f, c.width - v.width),
                         v.y - std::clamp(position.y, 0.f, 1.f) * std::max(0.f, c.height - v.height)};
    PlaceContent(content->anchoredPosition() + content->ScreenToReferenceDelta(target - Vector2{c.x, c.y}));
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::ScrollIntoView(const Rect& r) {
    if (!EnsureLaidOut()) return;
    const Rect v = ViewRect();
    // How far the content must move for [low, high] to lie in [viewLow, viewHigh], the start edge first.
    auto shift = [](float low, float high, float viewLow, float viewHigh, bool startHigh) {
        // A range too long for the view is aligned by its start edge: the high end vertically, the
        // low end horizontally.
        if (high - low > viewHigh - viewLow) return startHigh ? viewHigh - high : viewLow - low;
        if (low < viewLow) return viewLow - low;
        // In a view 0..100, a range 120..150 gives -50, just enough to bring its far end to the
        // edge.
        if (high > viewHigh) return viewHigh - high;
        return 0.f;
    };
    const Vector2 moved{horizontal ? shift(r.x, r.xMax(), v.x, v.xMax(), false) : 0,
                        vertical ? shift(r.y, r.yMax(), v.y, v.yMax(), true) : 0};
    if (moved.SqrMagnitude() < 1e-8f) return;
    PlaceContent(content->anchoredPosition() + content->ScreenToReferenceDelta(moved));
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    // The content follows the pointer from here, so it never jumps by the threshold distance.
    dragStartContent_ = content->anchoredPosition();
    // Subtracting delta gives the pointer's place before this event, so the movement that began
    // the drag still counts in OnDrag.
    dragStartPointer_ = e.position - e.delta;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vector2 moved = e.position - dragStartPointer_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    // The target is computed from the drag's start, not from the last position, so clamping does
    // not shift the grip. If the content can go only 50 pixels and the pointer goes 80, coming
    // back 30 leaves the content at the edge; only then does it follow again.
    PlaceContent(dragStartContent_ + content->ScreenToReferenceDelta(moved));
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(Vector2 wheelDelta) {
    // A wheel move during a drag would be undone by the next OnDrag, which works from the stored
    // start.
    if (!content || dragging_) return;
    // Turning the wheel away from you shows what lies above: the content moves down.
    Vector2 d{-wheelDelta.x * scrollSensitivity, -wheelDelta.y * scrollSensitivity};
    if (!vertical) {
        // A plain wheel scrolls a horizontal-only view sideways.
        d = {horizontal ? (wheelDelta.x != 0 ? d.x : -d.y) : 0, 0};
    } else if (!horizontal) {
        d.x = 0;
    }
    // scrollSensitivity is already in reference pixels, so no screen conversion is applied.
    PlaceContent(content->anchoredPosition() + d);
}
