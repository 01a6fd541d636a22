#pragma once
// Where a collider's object sits in the frame of the body it is attached to, and its world scale.
// Computed from local transforms only, so moving the body (or anything above it) does not change it.
#include "platform/core/Geometry.h"

class Object;

struct ColliderPlacement {
    Vector2 position;     // in the body's frame, in metres
    float angleDeg = 0;   // relative to the body
    Vector2 scale{1, 1};  // world scale of the collider's object

    bool operator==(const ColliderPlacement&) const = default;

    // `bodyObject` is `colliderObject` itself or one of its ancestors.
    static ColliderPlacement Between(const Object& bodyObject, const Object& colliderObject);
    // Maps a point in the collider object's local units into the body's frame.
    Vector2 Apply(Vector2 local) const;
};
