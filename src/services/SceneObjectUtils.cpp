/*
 * Computes the box around an object tree by starting from the object itself and widening the box
 * recursively, depth first, with each descendant's sprite.
 */
#include "SceneObjectUtils.h"

#include <algorithm>

#include "platform/core/SpriteRenderer.h"

namespace {
Rect Encapsulate(const Rect& a, const Rect& b) {
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                        std::max(a.yMax(), b.yMax()));
}
} // namespace

Rect SceneObjectUtils::GetBoundsOfObjectWithItsChildren(const Object& object) {
    Rect box;
    if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        box = sprite->bounds();
    } else {
        const Vector3 p = object.position();
        // This point stays in the result: an object at x = 0 whose only child sprite spans 5 to 6
        // gets a box from 0 to 6.
        box = Rect(p.x, p.y, 0, 0);
    }
    AddChildrenToBounds(box, object);
    return box;
}

void SceneObjectUtils::AddChildrenToBounds(Rect& box, const Object& object) {
    for (const auto& child : object.children()) {
        if (const auto* sprite = child->GetComponent<SpriteRenderer>()) box = Encapsulate(box, sprite->bounds());
        // Runs for children without a sprite too, since their own children may draw something.
        AddChildrenToBounds(box, *child);
    }
}
