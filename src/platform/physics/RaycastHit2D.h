#pragma once
// The closest collider a ray met.
#include "platform/core/Geometry.h"

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;        // world point where the ray entered the collider
    Vector2 normal;       // surface normal there
    float distance = 0;   // from the ray's origin
    float fraction = 0;   // distance / the ray's length
};
