#pragma once
// Turns a collider's settings, placed on its body, into Box2D shapes. The storage is reused from one
// build to the next (the world keeps one instance), so rebuilding allocates nothing once warm.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <string>
#include <vector>

#include "Collider2DDef.h"
#include "ColliderPlacement.h"

class ColliderShapes {
public:
    // Smaller than this (world size) a shape is left out: Box2D cannot build it safely.
    static constexpr float kMinExtent = b2_linearSlop;

    // The shapes for `def` at `placement`; empty when the collider is scaled down to nothing or its
    // settings cannot make a shape. Valid until the next Build.
    const std::vector<const b2Shape*>& Build(const Collider2DDef& def, const ColliderPlacement& placement);

    // What is wrong with the settings, for the log ("" when they are fine).
    static std::string Problem(const Collider2DDef& def);

private:
    void BuildPolygon(const Collider2DDef& def, const ColliderPlacement& placement);

    b2PolygonShape polygon_;
    b2CircleShape circle_;
    std::vector<b2EdgeShape> edges_;
    std::vector<const b2Shape*> shapes_;
};
