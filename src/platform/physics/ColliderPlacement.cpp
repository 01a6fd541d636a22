/*
 * Finds where a collider's object sits relative to its body's object by recursing up the parents
 * and composing local positions and angles on the way back, then maps shape points by scaling,
 * rotating and shifting them, in that order.
 */
#include "ColliderPlacement.h"

#include <cmath>

#include "platform/core/Object.h"

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Pose of `o` in the frame of its ancestor `body` (position, angle).
void Relative(const Object& body, const Object& o, Vector2& position, float& angle) {
    const Object* parent = o.parent();
    if (!parent) {  // not below `body` after all: fall back to the world poses
        const Vector2 d = o.position().xy() - body.position().xy();
        position = Rotate(d, -body.rotation());
        angle = o.rotation() - body.rotation();
        return;
    }
    const Vector3 s = parent->lossyScale();
    const Vector3 lp = o.localPosition();
    // The parent's world scale is applied here, but its rotation waits until the parent's own pose
    // is known: with pa = 90, a local (1, 0) becomes (0, 1) before pp is added.
    const Vector2 local{lp.x * s.x, lp.y * s.y};
    if (parent == &body) {
        position = local;
        angle = o.localRotation();
        return;
    }
    Vector2 pp;
    float pa = 0;
    Relative(body, *parent, pp, pa);
    position = pp + Rotate(local, pa);
    angle = pa + o.localRotation();
}
} // namespace

ColliderPlacement ColliderPlacement::Between(const Object& bodyObject, const Object& colliderObject) {
    ColliderPlacement p;
    p.scale = colliderObject.lossyScale().xy();
    if (&bodyObject != &colliderObject) Relative(bodyObject, colliderObject, p.position, p.angleDeg);
    return p;
}

Vector2 ColliderPlacement::Apply(Vector2 local) const {
    return position + Rotate({local.x * scale.x, local.y * scale.y}, angleDeg);
}
