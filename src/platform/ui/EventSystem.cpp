/*
 * Turns the frame's touches and mouse state into calls on controls, between two layouts: one
 * before routing, skipped while the last one still holds, and one after Update. Hit tests share
 * one path: CollectAt fills hits_, TopmostAt picks the front element and FindHandler climbs from
 * it to a control. Begin, Move and End keep a record for each finger in pointers_. Callbacks may
 * end pointers or destroy controls, so End works on a copy and Begin and Move look the record up
 * again by id.
 */
#include "EventSystem.h"

#include <algorithm>

#include "Canvas.h"
#include "Graphic.h"
#include "PointerHandler.h"
#include "Selectable.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

// The 17 places of the id table cover the mouse (-1) and fingers 0 to 15; higher ids make it grow.
EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    canvases_.reserve(8);
    pointers_.reserve(16);
    placeOfId_.reserve(17);
    hits_.reserve(64);
}

// Adding a canvas twice changes nothing, so it is not laid out or hit-tested twice.
void EventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void EventSystem::SortCanvases() {
    // Scene order, the order the render pass draws equal sorting orders in.
    std::sort(canvases_.begin(), canvases_.end(),
              [](const Canvas* a, const Canvas* b) { return UiLayout::BeforeInHierarchy(a->object(), b->object()); });
}

void EventSystem::LayOut(bool refreshGraphics) {
    laidOutOnce_ = true;
    lastLayoutScreen_ = scene_.engine().screenSize();
    SortCanvases();
    // Looping by index rereads the size each turn, so a canvas added during layout cannot
    // invalidate the loop.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->isRootCanvas()) UiLayout::LayOutCanvas(*canvases_[i], refreshGraphics);
}

// Hover goes before the pointers, so a control the mouse has just reached hears OnPointerEnter
// before OnPointerDown.
void EventSystem::PreUpdate() {
    // The layout after the last frame's Update still holds unless the screen changed in between.
    const Vector2 screen = scene_.engine().screenSize();
    if (!laidOutOnce_ || screen != lastLayoutScreen_) LayOut(false);
    RouteHover();
    RoutePointers();
    const Input& in = scene_.engine().input();
    if (in.mouseScrollDelta() != Vector2{}) Scroll(in.mousePosition().xy(), in.mouseScrollDelta());
}

void EventSystem::PostUpdate() { LayOut(true); }

// ---- hit tests

void EventSystem::CollectAt(Vector2 p) {
    // hits_ is a shared buffer: each hit test overwrites the last one's result.
    hits_.clear();
    uint32_t order = 0;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) UiLayout::CollectHits(*c->object(), c, p, hits_, order);
}

Graphic* EventSystem::TopmostAt(Vector2 p) {
    CollectAt(p);
    const UiHit* best = nullptr;
    for (const UiHit& h : hits_)
        if (!best || UiLayout::IsAbove(h, *best)) best = &h;
    return best ? best->graphic : nullptr;
}

// Replaces the contents of `out`. Laying out first lets a caller ask right after moving elements.
void EventSystem::RaycastAll(Vector2 screenPos, std::vector<Graphic*>& out) {
    out.clear();
    LayOut(false);
    CollectAt(screenPos);
    UiLayout::SortTopmostFirst(hits_);
    for (const UiHit& h : hits_) out.push_back(h.graphic);
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPos) {
    LayOut(false);
    return TopmostAt(screenPos);
}

Component* EventSystem::PressTargetAt(Vector2 screenPos) {
    return FindHandler(TopmostAt(screenPos), Kind::Press).component;
}

bool EventSystem::IsPointOverUI(Vector2 screenPos) { return RaycastTopmost(screenPos) != nullptr; }

// Asks about the mouse alone; without one the answer is false, whatever the fingers touch.
bool EventSystem::IsPointerOverGameObject() {
    const Input& in = scene_.engine().input();
    return in.mousePresent() && IsPointOverUI(in.mousePosition().xy());
}

EventSystem::Handler EventSystem::FindHandler(const Graphic* hit, Kind kind) {
    for (Object* o = hit ? hit->object() : nullptr; o; o = o->parent()) {
        for (auto& c : o->components()) {
            // A disabled component is passed over and the search goes on, to its siblings and then
            // to the parents.
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h) continue;
            const bool handles = kind == Kind::Press  ? h->HandlesPress()
                                 : kind == Kind::Drag ? h->HandlesDrag()
                                                      : h->HandlesScroll();
            if (handles) return {c.get(), h};
        }
    }
    return {};
}

// One walk for both kinds: a press looks up both, and the cross-casts are what a press costs.
void EventSystem::FindPressAndDragHandlers(const Graphic* hit, Handler& press, Handler& drag) {
    press = drag = {};
    // The two handlers may sit on different objects, such as a button inside a list. One component
    // that handles both fills both, and Move relies on that equality to leave its press alone.
    for (Object* o = hit ? hit->object() : nullptr; o && !(press && drag); o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h) continue;
            if (!press && h->HandlesPress()) press = {c.get(), h};
            if (!drag && h->HandlesDrag()) drag = {c.get(), h};
        }
    }
}

// ---- routing

void EventSystem::RouteHover() {
    const Input& in = scene_.engine().input();
    if (!in.mousePresent()) return;
    const Handler under = FindHandler(TopmostAt(in.mousePosition().xy()), Kind::Press);
    if (under == hover_) return;
    const Handler old = hover_;
    hover_ = under;
    // Exit comes before enter, so two controls are not highlighted at once.
    if (old) old.handler->OnPointerExit();
    if (under) under.handler->OnPointerEnter();
}

void EventSystem::RoutePointers() {
    const Input& in = scene_.engine().input();
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
        case TouchPhase::Began: Begin(t.fingerId, t.position); break;
        case TouchPhase::Moved: Move(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
            // The last stretch is routed as a move first, so it can still turn the press into a
            // drag before End decides about a click.
            Move(t.fingerId, t.position);
            End(t.fingerId, t.position, false);
            break;
        case TouchPhase::Canceled: End(t.fingerId, t.position, true); break;
        }
    }
    const Vector2 m = in.mousePosition().xy();
    // The mouse runs through the same three steps as a finger. The release is tested on its own,
    // not as an else, so a press and release within one frame still give Begin, Move and End.
    if (in.GetMouseButtonDown()) {
        Begin(kMousePointerId, m);
    } else if (in.GetMouseButton()) {
        Move(kMousePointerId, m);
    }
    if (in.GetMouseButtonUp()) {
        Move(kMousePointerId, m);
        End(kMousePointerId, m, false);
    }
}

// Pointer ids are the small finger ids of the input (the mouse is -1): a table by id finds a
// pointer in constant time, however many fingers are down.
EventSystem::Pointer* EventSystem::FindPointer(int id) {
    // The mouse (-1) takes slot 0 and finger 3 slot 4. An id below -1 would wrap to a huge slot,
    // so it is refused.
    const size_t slot = static_cast<size_t>(id - kMousePointerId);
    if (id < kMousePointerId || slot >= placeOfId_.size() || placeOfId_[slot] < 0) return nullptr;
    return &pointers_[static_cast<size_t>(placeOfId_[slot])];
}

// The id must not be down already. The push may reallocate pointers_, so a Pointer* obtained
// earlier must not be used afterwards.
void EventSystem::AddPointer(const Pointer& p) {
    const size_t slot = static_cast<size_t>(p.id - kMousePointerId);
    if (slot >= placeOfId_.size()) placeOfId_.resize(slot + 1, -1);
    placeOfId_[slot] = static_cast<int32_t>(pointers_.size());
    pointers_.push_back(p);
}

// Fills the gap with the last record instead of shifting: removing place 0 of 3 moves the record
// at place 2 to 0 and points its id there. The removed id's slot is cleared first, because the
// copy overwrites *p.
void EventSystem::RemovePointer(Pointer* p) {
    const size_t place = static_cast<size_t>(p - pointers_.data());
    placeOfId_[static_cast<size_t>(p->id - kMousePointerId)] = -1;
    if (place + 1 != pointers_.size()) {
        pointers_[place] = pointers_.back();
        placeOfId_[static_cast<size_t>(pointers_[place].id - kMousePointerId)] = static_cast<int32_t>(place);
    }
    pointers_.pop_back();
}

void EventSystem::Begin(int id, Vector2 position) {
    // A second press of an id that never ended cancels the first, so its control gets OnPointerUp
    // but no click.
    if (Pointer* stale = FindPointer(id)) End(id, stale->position, true);
    const Graphic* hit = TopmostAt(position);
    Pointer p;
    p.id = id;
    p.pressPosition = p.position = position;
    FindPressAndDragHandlers(hit, p.press, p.drag);
    // A refusing control (not interactable) takes the press without acting, shielding its ancestors.
    if (p.press && !p.press.handler->AcceptsPointer()) p.press = {};
    if (p.drag && !p.drag.handler->AcceptsPointer()) p.drag = {};
    // Stored before the selection changes, so that OnObjectDestroyed can empty its handlers if a
    // listener destroys the pressed control.
    AddPointer(p);
    auto* selectable = p.press ? dynamic_cast<Selectable*>(p.press.component) : nullptr;
    // A press on empty space, or on a control that does not keep the selection, clears it; this is
    // how pressing elsewhere ends the editing of an InputField.
    SetSelected(selectable && selectable->KeepsSelection() ? selectable : nullptr);
    // The selection change above may have run listeners that pressed nothing; look the pointer up again.
    if (Pointer* live = FindPointer(id); live && live->press)
        live->press.handler->OnPointerDown({id, position, {}, position});
}

void EventSystem::Move(int id, Vector2 position) {
    Pointer* p = FindPointer(id);
    if (!p || p->position == position) return;
    const PointerEvent ev{id, position, position - p->position, p->pressPosition};
    p->position = position;
    // A drag handler disabled meanwhile is dropped without OnEndDrag, so it has to finish its own
    // drag, as ColorPicker does in OnDisable.
    if (p->drag && !p->drag.component->isActiveAndEnabled()) {
        p->drag = {};
        p->dragging = false;
    }
    if (!p->drag) return;
    const Handler drag = p->drag;
    if (!p->dragging) {
        const float t = static_cast<float>(pixelDragThreshold);
        // Squares are compared to spare the root. With a threshold of 10, a move of (6, 8) gives
        // 100 and does not start a drag; (7, 8) gives 113 and does.
        const bool beyond = (position - p->pressPosition).SqrMagnitude() > t * t;
        if (!beyond && drag.handler->UsesDragThreshold()) return;
        p->dragging = true;
        // The drag takes the pointer over: the pressed control lets go and will not be clicked.
        const Handler press = p->press;
        if (press && !(press == drag)) {
            // Emptied before the call, so End sends this control neither a second OnPointerUp nor
            // a click.
            p->press = {};
            press.handler->OnPointerUp(ev);
        }
        drag.handler->OnBeginDrag(ev);
    }
    // OnPointerUp or OnBeginDrag may have ended the pointer or removed the handler; OnDrag follows
    // only if the same drag is still held.
    if (Pointer* live = FindPointer(id); live && live->drag == drag) drag.handler->OnDrag(ev);
}

void EventSystem::End(int id, Vector2 position, bool canceled) {
    Pointer* found = FindPointer(id);
    if (!found) return;
    // Copied because RemovePointer reuses the slot. The record is gone before the callbacks run.
    const Pointer p = *found;
    RemovePointer(found);
    const PointerEvent ev{id, position, {}, p.pressPosition};
    if (p.press) {
        p.press.handler->OnPointerUp(ev);
        if (!canceled) {
            const Handler under = FindHandler(TopmostAt(position), Kind::Press);
            // A click needs the release over the pressed control, which must still accept
            // pointers, as it may have become non-interactable during the press.
            if (under == p.press && p.press.handler->AcceptsPointer()) p.press.handler->OnPointerClick(ev);
        }
    }
    // Sent for a canceled pointer too, so a drag that began is closed.
    if (p.dragging && p.drag) p.drag.handler->OnEndDrag(ev);
}

void EventSystem::Scroll(Vector2 screenPos, Vector2 wheelDelta) {
    LayOut(false);
    const Handler h = FindHandler(TopmostAt(screenPos), Kind::Scroll);
    // If the nearest scroll handler refuses, the wheel turn is lost and not passed to one further
    // up.
    if (h && h.handler->AcceptsPointer()) h.handler->OnScroll(wheelDelta);
}

void EventSystem::SetSelected(Selectable* selectable) {
    if (selectable == selected_) return;
    Selectable* old = selected_;
    selected_ = selectable;
    if (old) old->OnDeselect();
    // OnDeselect may itself have changed the selection; then the newer choice stands and this
    // control is not told it was selected.
    if (selectable && selected_ == selectable) selectable->OnSelect();
}

// Forgets the object without calling its handlers. A finger on it keeps its record until End, with
// nothing left to notify.
void EventSystem::OnObjectDestroyed(Object& object) {
    const auto owned = [&object](const Handler& h) { return h.component && h.component->object() == &object; };
    for (auto& p : pointers_) {
        if (owned(p.press)) p.press = {};
        if (owned(p.drag)) {
            p.drag = {};
            p.dragging = false;
        }
    }
    if (owned(hover_)) hover_ = {};
    if (selected_ && selected_->object() == &object) selected_ = nullptr;
    std::erase_if(canvases_, [&object](const Canvas* c) { return c->object() == &object; });
}
