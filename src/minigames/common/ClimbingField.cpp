/*
 * Measures how much world a window shows around a field, then hangs a wall under the camera on
 * either side of it. FramingFor must run first, since BuildSides sizes and draws its visible slabs
 * from that result. The colliders keep one fixed size whatever the window.
 */
#include "ClimbingField.h"

#include <algorithm>

#include "SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

ClimbingField::Framing ClimbingField::FramingFor(Vector2 screen, float keepHalfWidth, float keepHalfHeight) {
    const bool known = screen.x > 0 && screen.y > 0;
    const float aspect = known ? screen.x / screen.y : 16.f / 9.f;
    // The larger need wins: keeping ±1 by ±1.5 on a 1080 by 1920 window, 1 / 0.5625 is 1.78, so
    // the view becomes ±1 by ±1.78.
    const float halfHeight = std::max(keepHalfHeight, keepHalfWidth / aspect);
    return {halfHeight * aspect, halfHeight, SpriteCache::PixelsPerUnitFor(2 * halfHeight, known ? screen.y : 1080)};
}

std::array<ClimbingField::Side, 2> ClimbingField::BuildSides(Scene& scene, Object& camera, const std::string& namePrefix,
                                                             float halfFieldWidth, float colliderGap,
                                                             const Framing& framing, int sortingOrder) {
    // A slab the size of the screen at most, plus a margin.
    const Vector2 size{framing.halfWidth - halfFieldWidth + 0.1f, 2 * framing.halfHeight + 0.1f};
    constexpr Vector2 kColliderSize{2, 20};
    std::array<Side, 2> sides;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        Object& o = scene.CreateObject(namePrefix + (i == 0 ? "Left" : "Right"), &camera);
        o.SetLocalPosition({side * halfFieldWidth, 0, 0});
        // size.x already includes the 0.1 margin, so this passes only when the window reaches past
        // the field's edge.
        if (size.x > 0.1f) {
            Object& slab = scene.CreateObject("Slab", &o);
            slab.SetLocalPosition({side * size.x / 2, 0, 0});
            sides[static_cast<size_t>(i)].sprite = &SceneParts::AddSprite(
                slab, SpriteCache::ShapeSprite(Shape::RoundedRect, size, framing.ppu, 0), sortingOrder);
        }
        o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        // The collider sits on the parent, not the slab, so the wall exists even when nothing is
        // drawn.
        sides[static_cast<size_t>(i)].collider =
            &o.AddComponent<Collider2D>(Collider2D::Box(kColliderSize, {side * (kColliderSize.x / 2 + colliderGap), 0}));
    }
    return sides;
}
