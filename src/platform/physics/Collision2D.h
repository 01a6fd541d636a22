#pragma once
// What a component learns about a non-trigger contact. Seen from the receiving object: `collider` and
// `rigidbody` belong to the thing it touched, `otherCollider` and `otherRigidbody` to itself.
#include "platform/core/Geometry.h"

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;         // the touched object's collider
    Collider2D* otherCollider = nullptr;    // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;       // body of `collider` (null for a collider without rigidbody)
    Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`
    Vector2 relativeVelocity;               // velocity of the touched body relative to the receiver's
    Vector2 point;                          // world contact point (middle of the manifold's points)
    Vector2 normal;                         // unit vector from the touched collider towards the receiver
};
