#pragma once
// Conversions at the Box2D boundary: our vectors and degrees outside, Box2D's vectors and radians inside.
#include <box2d/b2_math.h>

#include "platform/core/Geometry.h"

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
