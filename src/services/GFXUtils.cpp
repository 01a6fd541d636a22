/*
 * Finds the sprites under a screen point by asking the scene's physics world for the colliders
 * there and taking the SpriteRenderer of each collider's object. CollidersAt serves both pickers
 * and returns a view of one shared buffer, so its result holds only until the next call. Without a
 * physics world the pickers return null or an empty vector.
 */
#include "GFXUtils.h"

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

std::vector<Collider2D*> GFXUtils::hits;

std::span<Collider2D* const> GFXUtils::CollidersAt(const Camera& camera, Vector3 tapPos) {
    hits.clear();
    // A scene without any collider has no physics world, and nothing to pick.
    if (!camera.object()) return hits;
    if (PhysicsWorld* world = camera.scene().FindExtension<PhysicsWorld>())
        world->OverlapPointAll(camera.ScreenToWorldPoint(tapPos).xy(), hits);
    return hits;
}

SpriteRenderer* GFXUtils::GetFrontmostSpriteAtTapPos(const Camera& camera, Vector3 tapPos) {
    return GetFrontmostSpriteFromColliders(CollidersAt(camera, tapPos));
}

SpriteRenderer* GFXUtils::GetFrontmostSpriteFromColliders(std::span<Collider2D* const> colliders) {
    SpriteRenderer* best = nullptr;
    for (Collider2D* c : colliders) {
        // Colliders without an object or a sprite are skipped, so they never hide a sprite behind
        // them.
        SpriteRenderer* sprite = c && c->object() ? c->object()->GetComponent<SpriteRenderer>() : nullptr;
        // The strict comparison keeps the earlier one on a tie: orders 2, 5, 5 give the first 5.
        if (sprite && (!best || sprite->sortingOrder > best->sortingOrder)) best = sprite;
    }
    return best;
}

std::vector<SpriteRenderer*> GFXUtils::GetSpritesAtTapPos(const Camera& camera, Vector3 tapPos) {
    std::vector<SpriteRenderer*> sprites;
    for (Collider2D* c : CollidersAt(camera, tapPos))
        if (auto* sprite = c->object()->GetComponent<SpriteRenderer>()) sprites.push_back(sprite);
    return sprites;
}

bool GFXUtils::AreSpriteBoundsColliding(const SpriteRenderer& s1, const SpriteRenderer& s2) {
    return s1.bounds().Overlaps(s2.bounds());
}
