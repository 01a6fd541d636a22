#pragma once
// Picking the sprite under a touch, and colour alpha changes. A sprite can be picked when its object
// carries a Collider2D as its touch area: picking goes through the scene's physics point query, so
// hidden objects are never found.
#include <span>
#include <vector>

#include "platform/core/Geometry.h"

class Camera;
class Collider2D;
class SpriteRenderer;

class GFXUtils {
public:
    // `tapPos` in screen pixels (y from the bottom edge), turned into the world with `camera`.
    // The highest sorting order wins; on equal orders the one the query lists first.
    static SpriteRenderer* GetFrontmostSpriteAtTapPos(const Camera& camera, Vector3 tapPos);
    static SpriteRenderer* GetFrontmostSpriteFromColliders(std::span<Collider2D* const> colliders);
    // Every sprite whose touch area contains the point, in the order of the physics query.
    static std::vector<SpriteRenderer*> GetSpritesAtTapPos(const Camera& camera, Vector3 tapPos);
    // Whether the drawn boxes of the two sprites meet (touching counts).
    static bool AreSpriteBoundsColliding(const SpriteRenderer& s1, const SpriteRenderer& s2);

    static Color ColorWithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    static Color ColorWithMultAlpha(Color color, float multAlpha) {
        return {color.r, color.g, color.b, color.a * multAlpha};
    }

private:
    // The touch areas under the point, in a buffer kept between calls (main thread only).
    static std::span<Collider2D* const> CollidersAt(const Camera& camera, Vector3 tapPos);
    static std::vector<Collider2D*> hits;
};
