#pragma once
// A recorded beginning or end of a contact between two colliders, waiting to be delivered.
#include "platform/core/Geometry.h"

class Collider2D;

struct ContactEvent {
    Collider2D* a = nullptr;   // after recording, `a` is the older collider of the pair
    Collider2D* b = nullptr;
    bool begin = true;
    bool trigger = false;
    Vector2 point;             // world contact point (non-trigger contacts)
    Vector2 normal;            // from a towards b
    Vector2 relativeVelocity;  // velocity of b's body relative to a's
};
