#pragma once
// The walks over interface trees: layout (every RectTransform gets its rect, top-down), hit
// collection and ordering. Hidden elements are laid out too, so a panel can be arranged before it is
// shown; only shown ones are refreshed or hit. Nothing here allocates once the hit list has grown.
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

class Canvas;
class Graphic;
class Object;
class RectTransform;
struct UiLayoutContext;

struct UiHit {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the graphic's canvas
    uint32_t order = 0;    // drawing order: later is on top
};

class UiLayout {
public:
    // Lays out a root canvas's tree; with refreshGraphics, shown graphics also rebuild what changed
    // (text bitmaps, shapes).
    static void LayOutCanvas(Canvas& root, bool refreshGraphics);
    // Lays out `rt` and its subtree again in the parent values of its last layout (after a scroll).
    static void LayOutSubtree(RectTransform& rt);
    // Appends the raycast-target graphics under `point` in the shown subtree of `from` (whose
    // nearest canvas is `canvas`), in drawing order; `order` numbers them across calls.
    static void CollectHits(Object& from, Canvas* canvas, Vector2 point, std::vector<UiHit>& out, uint32_t& order);
    // Topmost first: higher canvas sortingOrder, then later in drawing order.
    static void SortTopmostFirst(std::vector<UiHit>& hits);
    static bool IsAbove(const UiHit& a, const UiHit& b);
    // Whether `a` comes before `b` in the scene's depth-first order.
    static bool BeforeInHierarchy(const Object* a, const Object* b);
};
