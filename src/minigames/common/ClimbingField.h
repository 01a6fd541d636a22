#pragma once
// What the scene builders of the climbing minigames share: how much of the world a window shows
// around the field they keep in view (and the density that draws art there at the size it was made),
// and the two strips hung under the camera along both sides of the field, drawn over just the room
// the window shows beside it, whose colliders reach far above and below the view on every window
// shape.
#include <array>
#include <string>

#include "platform/core/Geometry.h"

class Collider2D;
class Object;
class Scene;
class SpriteRenderer;

class ClimbingField {
public:
    struct Framing {
        float halfWidth, halfHeight, ppu;
    };
    // The view of a field kept in view ±keepHalfWidth × ±keepHalfHeight around its centre: a window
    // narrower than that shows more above and below. An unknown screen counts as 16:9 at 1080 rows.
    static Framing FramingFor(Vector2 screen, float keepHalfWidth, float keepHalfHeight);

    struct Side {
        Collider2D* collider = nullptr;
        SpriteRenderer* sprite = nullptr;  // null when the window shows no room beside the field
    };
    // Objects namePrefix + "Left" and + "Right" under `camera`, their inner edges at ±halfFieldWidth,
    // each on a kinematic body with a solid box reaching outward from `colliderGap` beyond that edge,
    // and a slab of the window's room beside the field (white: the minigame tints it).
    static std::array<Side, 2> BuildSides(Scene& scene, Object& camera, const std::string& namePrefix,
                                          float halfFieldWidth, float colliderGap, const Framing& framing,
                                          int sortingOrder);
};
