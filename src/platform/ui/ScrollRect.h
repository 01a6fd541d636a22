#pragma once
// A scroll view: drags (once they pass the drag threshold) and wheel turns move `content` inside
// `viewport`, horizontally and/or vertically, clamped so the content always covers the viewport
// (content smaller than the viewport stays at its left/top edge). The viewport clips the drawing and
// the hits of the content (it carries a RectMask, added at Start when missing). A press that turns
// into a scroll never clicks the button it began on.
#include "PointerHandler.h"
#include "UiEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class RectTransform;

class ScrollRect : public ComponentBase<ScrollRect>, public PointerHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: this element's own rect
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 60;  // reference pixels per wheel step
    UiEvent<Vector2> onValueChanged;  // the normalized position after each move

    // 0 = left / bottom, 1 = right / top of the content in view.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    bool isDragging() const { return dragging_; }
    // Moves the content the least that brings a rect of it (screen pixels) into view, along the axes
    // this view scrolls; a rect larger than the view shows its top-left part.
    void ScrollIntoView(const Rect& screenRect);
    Rect viewRect() const { return ViewRect(); }

    void Start() override;
    void Update() override;
    void OnDisable() override { dragging_ = false; }
    void RemapReferences(const CloneMap& map) override;

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    bool AcceptsPointer() const override { return content != nullptr; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(Vector2 wheelDelta) override;

private:
    Rect ViewRect() const;
    // Places the content's anchoredPosition at `position` (reference pixels), clamped, and lays the
    // content out again so hits in the same frame see it; reports a change.
    void PlaceContent(Vector2 position);
    void ClampContent();
    bool EnsureLaidOut() const;

    bool dragging_ = false;
    Vector2 dragStartContent_;
    Vector2 dragStartPointer_;
};
