/*
 * Breaks the children into rows in one pass: Arrange gathers items until one no longer fits, lets
 * PlaceRow position the finished row and opens the next with that item. Both skip hidden children
 * through Item, so widths and positions agree.
 */
#include "FlowGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace {
RectTransform* Item(const Object& o) {
    if (!o.activeSelf()) return nullptr;
    return o.GetComponent<RectTransform>();
}

// Items hang from the element's top-left corner; their anchors are points, so sizeDelta is their size.
void Put(RectTransform& rt, Vector2 topLeft) {
    const Vector2 size = rt.sizeDelta();
    rt.SetAnchors({0, 1}, {0, 1});
    const Vector2 min{topLeft.x, topLeft.y - size.y}, max{topLeft.x + size.x, topLeft.y};
    if (rt.offsetMin.x != min.x || rt.offsetMin.y != min.y || rt.offsetMax.x != max.x || rt.offsetMax.y != max.y) {
        rt.offsetMin = min;
        rt.offsetMax = max;
    }
}
} // namespace

void FlowGrid::PlaceRow(int first, int last, float rowWidth, float top, float areaWidth) const {
    // A row wider than the area starts at the padding instead of moving out to the left.
    float x = padding + (centerRows ? std::max(0.f, (areaWidth - rowWidth) / 2) : 0);
    for (int i = first; i < last; ++i) {
        RectTransform* rt = Item(*object()->GetChild(i));
        if (!rt) continue;
        Put(*rt, {x, top});
        x += rt->sizeDelta().x + spacing.x;
    }
}

float FlowGrid::Arrange() {
    auto* own = object()->GetComponent<RectTransform>();
    // Before the first layout there is no width to wrap at, so nothing is moved.
    if (!own || !own->isLaidOut()) return 0;
    const float areaWidth = std::max(0.f, own->size().x - 2 * padding);
    const int count = object()->childCount();

    float top = -padding, rowWidth = 0, rowHeight = 0;
    int rowStart = 0;
    for (int i = 0; i < count; ++i) {
        RectTransform* rt = Item(*object()->GetChild(i));
        if (!rt) continue;
        const Vector2 size = rt->sizeDelta();
        const float widthWith = rowWidth == 0 ? size.x : rowWidth + spacing.x + size.x;
        // An empty row takes its first item however wide it is. With 200 units, spacing 8 and
        // items of 60, three need 196 and the fourth wraps.
        if (rowWidth > 0 && widthWith > areaWidth) {
            PlaceRow(rowStart, i, rowWidth, top, areaWidth);
            top -= rowHeight + spacing.y;
            rowStart = i;
            rowWidth = size.x;
            rowHeight = size.y;
        } else {
            rowWidth = widthWith;
            rowHeight = std::max(rowHeight, size.y);
        }
    }
    // No further item closes the last row, so it is placed here.
    if (rowWidth > 0) PlaceRow(rowStart, count, rowWidth, top, areaWidth);
    // Two rows of 76 with spacing 8 and padding 4 give 88 + 76 + 4 = 168.
    const float used = rowWidth > 0 ? -top + rowHeight + padding : 2 * padding;
    if (fitHeight && std::abs(own->size().y - used) > 0.01f) own->SetSize({own->size().x, used});
    return used;
}
