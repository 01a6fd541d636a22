#pragma once
// The settings of a collider, filled by a scene builder and copied by the collider. Lengths are in the
// object's local units: the world scale of the object is applied on top.
#include <vector>

#include "platform/core/Geometry.h"

enum class ColliderShape { Box, Circle, Polygon, Edge };

struct Collider2DDef {
    ColliderShape shape = ColliderShape::Box;
    Vector2 size{1, 1};            // box
    float radius = 0.5f;           // circle
    Vector2 offset;                // centre of a box or circle relative to the object
    std::vector<Vector2> points;   // polygon (3 to 8 points, convex) or edge (a chain of 2 or more)
    bool isTrigger = false;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;
    // Approach speed (world units per second) below which a contact does not bounce at all. Box2D's
    // own 1 m/s would stop a slow ball dead on a wall; elastic pieces set it to 0.
    float bounceSpeedThreshold = 1;
};
