/*
 * Sets the view of a climbing scene and builds the pieces placed by it: the button template, the
 * police line and the side strips. TopOfButtons can supply the content height for LayoutFor, whose
 * Layout then sizes the strips in AddSides and holds the half height that AddPolice needs. Police
 * and strips are children of the camera, so their positions are offsets from the view's centre and
 * they move with it.
 */
#include "ClimbingFrame.h"

#include <algorithm>

#include "SceneParts.h"
#include "framework/MinigameInterfaceLayout.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

ClimbingFrame::Layout ClimbingFrame::LayoutFor(Vector2 screen, float fieldHalfWidth, float viewHalfHeight,
                                               float contentHalfHeight) {
    const bool known = screen.x > 0 && screen.y > 0;
    const float aspect = known ? screen.x / screen.y : 16.f / 9.f;
    float keep = viewHalfHeight;
    // The view stays centred on the content, so the rows keep clear of its top when the window's
    // half height holds the content's top and the rows: h·(1 - 2·clear / height) >= content.
    const float clear = known && contentHalfHeight > 0 ? MinigameInterfaceLayout::ClearTopFor(screen) : 0.f;
    // Solves the inequality above for h: on a screen 1000 high with 100 to keep clear, content
    // reaching 2 needs 2 * 1000 / 800 = 2.5. The guard keeps the divisor positive; when the rows
    // would take half the screen or more, keep stays as it was.
    if (clear > 0 && 2 * clear < screen.y) keep = std::max(keep, contentHalfHeight * screen.y / (screen.y - 2 * clear));
    const float halfHeight = std::max(keep, fieldHalfWidth / aspect);
    // keep is returned beside halfHeight because the two differ when the field's width decides the
    // view: halfHeight is what the window shows, keep only what the camera is asked to hold.
    return {halfHeight * aspect, halfHeight, SpriteCache::PixelsPerUnitFor(2 * halfHeight, known ? screen.y : 1080),
            keep};
}

float ClimbingFrame::TopOfButtons(const std::vector<Vector3>& positions, float size) {
    // Starting at 0 means buttons wholly below the centre give 0, which LayoutFor takes as no
    // content to keep clear.
    float top = 0;
    for (const Vector3& at : positions) top = std::max(top, at.y + size / 2);
    return top;
}

const Object* ClimbingFrame::MoveButtonTemplate(Scene& scene, const ButtonArt& art) {
    Object& t = scene.CreateTemplate("PrefabMoveButton");
    SceneParts::AddSprite(t, art.button, art.sortButton, {1, 1, 1, art.alpha});
    // The factor is a radius, so 0.55 reaches a tenth past the drawn edge: a button 0.6 wide is
    // drawn to 0.30 and touched to 0.33.
    t.AddComponent<Collider2D>(Collider2D::Circle(art.size * 0.55f));
    Object& icon = scene.CreateObject("MoveIcon", &t);
    SceneParts::AddSprite(icon, art.icon, art.sortIcon);
    return &t;
}

Collider2D& ClimbingFrame::AddPolice(Scene& scene, Object& camera, float halfHeight, const PoliceArt& art) {
    Object& police = scene.CreateObject("Police", &camera);
    // Half its own height above the view's lower edge: with halfHeight 2 and a height of 0.4 the
    // centre is at -1.8 and the bottom at -2.
    police.SetLocalPosition({0, -halfHeight + art.size.y / 2, 0});
    SceneParts::AddSprite(police, art.sprite, art.sortingOrder);
    police.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    return police.AddComponent<Collider2D>(Collider2D::Box({art.size.x + 2, art.size.y}));
}

std::array<ClimbingFrame::Side, 2> ClimbingFrame::AddSides(Scene& scene, Object& camera, const std::string& namePrefix,
                                                           float fieldHalfWidth, float colliderGap,
                                                           const Layout& layout, int sortingOrder) {
    const Vector2 size{layout.halfWidth - fieldHalfWidth + 0.1f, 2 * layout.halfHeight + 0.1f};
    constexpr Vector2 kColliderSize{2, 20};
    std::array<Side, 2> sides;
    for (size_t i = 0; i < sides.size(); ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        Object& o = scene.CreateObject(namePrefix + (i == 0 ? "Left" : "Right"), &camera);
        o.SetLocalPosition({side * fieldHalfWidth, 0, 0});
        if (size.x > 0.1f) {
            Object& slab = scene.CreateObject("Slab", &o);
            // Shifting by half the width puts the slab's inner edge on the parent's origin, which
            // is the field's edge, so all of the margin falls outside the window.
            slab.SetLocalPosition({side * size.x / 2, 0, 0});
            sides[i].sprite =
                &SceneParts::AddSprite(slab, SpriteCache::ShapeSprite(Shape::RoundedRect, size, layout.ppu, 0), sortingOrder);
        }
        o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        // Half the box's width plus the gap places its inner face exactly colliderGap outside the
        // field's edge.
        sides[i].collider = &o.AddComponent<Collider2D>(Collider2D::Box(kColliderSize, {side * (kColliderSize.x / 2 + colliderGap), 0}));
    }
    return sides;
}
