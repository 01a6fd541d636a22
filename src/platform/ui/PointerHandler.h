#pragma once
// What an interface component can receive from the event system. A press goes to the nearest
// component (on the element under the pointer or an ancestor) that handles presses, a drag to the
// nearest one that handles drags; they may be different components (a button inside a scroll view).
#include "platform/core/Geometry.h"

struct PointerEvent {
    int pointerId = 0;      // the finger id, or EventSystem::kMousePointerId
    Vector2 position;       // screen pixels, y from the bottom edge
    Vector2 delta;          // movement since the last event of this pointer
    Vector2 pressPosition;  // where the press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }   // down, up, click, enter, exit
    virtual bool HandlesDrag() const { return false; }    // begin, drag, end
    virtual bool HandlesScroll() const { return false; }  // mouse wheel
    // A handler that refuses (a non-interactable button) still shields the elements behind it.
    virtual bool AcceptsPointer() const { return true; }
    // False: the drag starts with the first movement instead of after the drag threshold.
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(Vector2 /*wheelDelta*/) {}
};
