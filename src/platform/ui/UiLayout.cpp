#include "UiLayout.h"

#include <algorithm>

#include "Canvas.h"
#include "Graphic.h"
#include "RectMask.h"
#include "RectTransform.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace {
bool ClipsChildren(const Object& o) {
    const RectMask* m = o.GetComponent<RectMask>();
    return m && m->enabled;
}

void RefreshGraphics(Object& o) {
    for (auto& c : o.components())
        if (Graphic* g = c->AsGraphic(); g && g->enabled) g->Refresh();
}

void Walk(Object& o, const UiLayoutContext& parent, bool refresh) {
    // A hidden subtree is not laid out: the pass after the frame it is shown in (or a hit test)
    // gives it its rects.
    if (o.isDestroyed()) return;
    RectTransform* rt = o.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's rect on unchanged.
    const UiLayoutContext ctx = rt ? rt->LayOut(parent, ClipsChildren(o)) : parent;
    // Elements scrolled out of their clip are not drawn (see Graphic::BeginDraw): their pixels are
    // made in the pass in which they come into view, so a long list starts without rasterising
    // the rows nobody sees yet.
    const bool clippedAway = rt && rt->clip() && !rt->clip()->Overlaps(rt->rect());
    if (refresh && !clippedAway && o.activeInHierarchy()) RefreshGraphics(o);
    for (auto& ch : o.children()) Walk(*ch, ctx, refresh);
}

void Collect(Object& o, Canvas* canvas, Vector2 p, std::vector<UiHit>& out, uint32_t& order) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    for (auto& c : o.components()) {
        if (Canvas* own = c->AsCanvas()) {
            if (!own->enabled) return;  // a switched-off canvas neither draws nor takes hits
            canvas = own;
        }
    }
    for (auto& c : o.components()) {
        Graphic* g = c->AsGraphic();
        if (!g || !g->enabled || !g->raycastTarget) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt && rt->Contains(p)) out.push_back({g, canvas ? canvas->sortingOrder : 0, order});
        ++order;
    }
    for (auto& ch : o.children()) Collect(*ch, canvas, p, out, order);
}

int Depth(const Object* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}
} // namespace

void UiLayout::LayOutCanvas(Canvas& root, bool refreshGraphics) {
    Object& o = *root.object();
    const Vector2 screen = root.engine().screenSize();
    const Rect full{0, 0, std::max(0.f, screen.x), std::max(0.f, screen.y)};
    const float s = root.scaleFactor();
    UiLayoutContext ctx{full, UiFrame{}, std::nullopt, s};
    if (RectTransform* rt = o.GetComponent<RectTransform>()) ctx = rt->LayOutAsRoot(full, s);
    if (refreshGraphics && o.activeInHierarchy()) RefreshGraphics(o);
    for (auto& ch : o.children()) Walk(*ch, ctx, refreshGraphics);
}

void UiLayout::LayOutSubtree(RectTransform& rt) {
    if (!rt.isLaidOut() || !rt.object()) return;
    Object& o = *rt.object();
    const UiLayoutContext ctx = rt.LayOut(rt.parentContext(), ClipsChildren(o));
    for (auto& ch : o.children()) Walk(*ch, ctx, false);
}

void UiLayout::CollectHits(Object& from, Canvas* canvas, Vector2 point, std::vector<UiHit>& out, uint32_t& order) {
    Collect(from, canvas, point, out, order);
}

bool UiLayout::IsAbove(const UiHit& a, const UiHit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.order > b.order;
}

void UiLayout::SortTopmostFirst(std::vector<UiHit>& hits) { std::sort(hits.begin(), hits.end(), IsAbove); }

bool UiLayout::BeforeInHierarchy(const Object* a, const Object* b) {
    if (a == b) return false;
    int da = Depth(a), db = Depth(b);
    const Object* x = a;
    const Object* y = b;
    for (; da > db; --da) x = x->parent();
    for (; db > da; --db) y = y->parent();
    if (x == y) return x == a;  // one is the other's ancestor: the ancestor comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}
