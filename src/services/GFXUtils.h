#pragma once
// Colour alpha changes, and picking the sprite under a touch (the sprite must carry a Collider2D
// as its touch area, since picking goes through the physics point query).
#include "platform/core/Geometry.h"

class GFXUtils {
public:
    static Color ColorWithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    static Color ColorWithMultAlpha(Color color, float multAlpha) {
        return {color.r, color.g, color.b, color.a * multAlpha};
    }
};
