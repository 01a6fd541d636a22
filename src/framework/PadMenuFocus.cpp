/*
 * Finds what a finger could press by walking the scene tree and asking the EventSystem what lies
 * under each control's middle, then keeps one of those controls focused. Current checks the focus
 * and replaces it if need be, and Move starts from that result and picks the best control ahead.
 * Both go through Focus, which also scrolls. The collected lists are scratch members refilled by
 * each collection, so a caller must finish with one before starting the next.
 */
#include "PadMenuFocus.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace {
// PadOverlay::ShowFocus draws out to 4 + 6 + 3 = 13 reference pixels from the control, so 16
// leaves 3 to spare.
constexpr float kFrameRoom = 16;
// What a round dialog offers first: playing (again).
const std::string_view kFirstChoices[] = {"ButtonStart", "ButtonRestart"};  // reference pixels: the overlay's frame lies that far outside at most

const RectTransform* RectOf(const Selectable& s) { return s.object()->GetComponent<RectTransform>(); }

bool IsUnder(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
} // namespace

PadMenuFocus::PadMenuFocus(Scene& scene) : scene_(scene) {
    reachable_.reserve(64);
    views_.reserve(8);
}

// Only the nearest scroll view above the control counts: if that one is disabled the answer is
// null, even when another encloses it.
ScrollRect* PadMenuFocus::EnclosingScroll(const Selectable& s) {
    for (Object* o = s.object()->parent(); o; o = o->parent())
        if (auto* scroll = o->GetComponent<ScrollRect>()) return scroll->isActiveAndEnabled() ? scroll : nullptr;
    return nullptr;
}

ScrollRect* PadMenuFocus::ScrolledAway(const Selectable& s) const {
    const RectTransform* rt = RectOf(s);
    // The middle decides, as it does for pressing: a control half cut off whose middle is still
    // inside the clip is not scrolled away.
    if (!rt || !rt->clip() || rt->clip()->Contains(rt->rect().center())) return nullptr;
    return EnclosingScroll(s);
}

// One raycast per view and collection: the answer is kept in views_, since a long list asks the
// same question for each of its hidden rows.
bool PadMenuFocus::IsViewReachable(const ScrollRect& scroll) {
    for (const auto& [view, reachable] : views_)
        if (view == &scroll) return reachable;
    const Graphic* top = scene_.Extension<EventSystem>().RaycastTopmost(scroll.viewRect().center());
    const bool reachable = top && IsUnder(top->object(), scroll.object());
    views_.emplace_back(&scroll, reachable);
    return reachable;
}

bool PadMenuFocus::IsReachable(Selectable& s, bool scrolledAwayToo) {
    if (!s.IsInteractable()) return false;
    const RectTransform* rt = RectOf(s);
    if (!rt || !rt->isLaidOut() || rt->rect().width <= 0 || rt->rect().height <= 0) return false;
    EventSystem& events = scene_.Extension<EventSystem>();
    // Another control or a dialog over the middle makes this fail, even if the edges of the
    // control are still free.
    if (events.PressTargetAt(rt->rect().center()) == &s) return true;
    // Scrolled out of sight: reachable when the view's own middle is not covered by something else.
    const ScrollRect* scroll = scrolledAwayToo ? ScrolledAway(s) : nullptr;
    return scroll && IsViewReachable(*scroll);
}

void PadMenuFocus::Collect(Object& o, bool scrolledAwayToo) {
    // An inactive object ends the walk for its whole subtree, so activeSelf is enough and no
    // parent has to be checked again.
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && IsReachable(*s, scrolledAwayToo)) reachable_.push_back(s);
    for (auto& child : o.children()) Collect(*child, scrolledAwayToo);
}

void PadMenuFocus::CollectReachable(bool scrolledAwayToo) {
    reachable_.clear();
    views_.clear();
    for (auto& root : scene_.roots()) Collect(*root, scrolledAwayToo);
}

void PadMenuFocus::Focus(Selectable* s) {
    focused_ = s;
    if (!s) return;
    // Half-hidden at the edge of its view or out of it: the view brings it wholly into sight, with
    // room for the frame drawn round it.
    if (ScrollRect* scroll = EnclosingScroll(*s)) {
        const RectTransform& rt = *RectOf(*s);
        // The room is scaled to screen pixels because rect() is in them: at a scale of 3 it is 48
        // on each side, so a 300 by 90 control asks for 396 by 186.
        const float m = kFrameRoom * rt.scaleFactor();
        const Rect r = rt.rect();
        scroll->ScrollIntoView({r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m});
    }
}

Selectable* PadMenuFocus::Current() {
    // Passing false means a focused control that has since been scrolled out of sight loses the
    // focus.
    if (focused_ && IsReachable(*focused_, false)) return focused_;
    CollectReachable(false);
    const Vector2 middle = scene_.engine().screenSize() * 0.5f;
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Selectable* s : reachable_)
        if (std::find(std::begin(kFirstChoices), std::end(kFirstChoices), s->object()->name()) != std::end(kFirstChoices)) {
            Focus(s);
            return focused_;
        }
    for (Selectable* s : reachable_) {
        const float d = (RectOf(*s)->rect().center() - middle).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    // With nothing reachable best is null, which clears the focus.
    Focus(best);
    return focused_;
}

void PadMenuFocus::Move(Vector2 direction) {
    Selectable* from = Current();
    if (!from) return;
    const Vector2 origin = RectOf(*from)->rect().center();
    // Current may have refilled reachable_ without the scrolled-away controls, so the list is
    // collected again, now with them.
    CollectReachable(true);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Selectable* s : reachable_) {
        if (s == from) continue;
        const Vector2 d = RectOf(*s)->rect().center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Ahead only; a control off to the side counts as farther than one straight ahead.
        if (along <= 1) continue;
        // Going right, a control 100 ahead and 40 off scores 100 + 80 = 180 and loses to one 150
        // straight ahead.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) Focus(best);
}

// Does not check that the control can still be pressed; call Current first. Without a focus the
// rect is empty.
Rect PadMenuFocus::FocusedRect() const {
    const RectTransform* rt = focused_ ? RectOf(*focused_) : nullptr;
    return rt ? rt->rect() : Rect{};
}

void PadMenuFocus::AppendPressableRects(std::vector<Rect>& out) {
    CollectReachable(false);
    for (const Selectable* s : reachable_) out.push_back(RectOf(*s)->rect());
}

// Both members hold raw pointers, so a destroyed control must leave them at once. views_ needs no
// such care: its addresses are only compared, and it is emptied before each collection.
void PadMenuFocus::OnObjectDestroyed(Object& object) {
    if (focused_ && focused_->object() == &object) focused_ = nullptr;
    std::erase_if(reachable_, [&object](const Selectable* s) { return s->object() == &object; });
}
