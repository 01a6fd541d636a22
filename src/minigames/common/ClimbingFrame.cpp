#include "ClimbingFrame.h"

#include <algorithm>

#include "SceneParts.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

ClimbingFrame::Layout ClimbingFrame::LayoutFor(Vector2 screen, float fieldHalfWidth, float viewHalfHeight) {
    const bool known = screen.x > 0 && screen.y > 0;
    const float aspect = known ? screen.x / screen.y : 16.f / 9.f;
    const float halfHeight = std::max(viewHalfHeight, fieldHalfWidth / aspect);
    return {halfHeight * aspect, halfHeight, SpriteCache::PixelsPerUnitFor(2 * halfHeight, known ? screen.y : 1080)};
}

const Object* ClimbingFrame::MoveButtonTemplate(Scene& scene, const ButtonArt& art) {
    Object& t = scene.CreateTemplate("PrefabMoveButton");
    SceneParts::AddSprite(t, art.button, art.sortButton, {1, 1, 1, art.alpha});
    t.AddComponent<Collider2D>(Collider2D::Circle(art.size * 0.55f));
    Object& icon = scene.CreateObject("MoveIcon", &t);
    SceneParts::AddSprite(icon, art.icon, art.sortIcon);
    return &t;
}

Collider2D& ClimbingFrame::AddPolice(Scene& scene, Object& camera, float halfHeight, const PoliceArt& art) {
    Object& police = scene.CreateObject("Police", &camera);
    police.SetLocalPosition({0, -halfHeight + art.size.y / 2, 0});
    SceneParts::AddSprite(police, art.sprite, art.sortingOrder);
    police.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    return police.AddComponent<Collider2D>(Collider2D::Box({art.size.x + 2, art.size.y}));
}
