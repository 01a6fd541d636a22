#pragma once
// Scene pieces of the climbing minigames: how much of the world the window shows around a field
// column kept in view, the button template every player gets a copy of, the police line that
// rides under the camera at the bottom of the view and removes whoever falls behind, and the strips
// along both sides of the field.
#include <array>
#include <memory>
#include <vector>
#include <string>

#include "platform/core/Geometry.h"

class Collider2D;
class Object;
class Scene;
class Sprite;
class SpriteRenderer;

class ClimbingFrame {
public:
    // What the camera shows of the world for the window the scene opens on, and the density that
    // draws art there at the size it was made (crisp, and no resampling per frame).
    struct Layout {
        float halfWidth, halfHeight, ppu;
        float keepHalfHeight = 0;  // of the rectangle the camera keeps in view, ±fieldHalfWidth wide
    };
    // The camera keeps x in ±fieldHalfWidth and y in ±keepHalfHeight visible; a portrait window
    // shows more above and below. An unknown screen size counts as 1920x1080. keepHalfHeight is
    // viewHalfHeight, or more where a portrait window's score rows (MinigameInterfaceLayout) would
    // reach below `contentHalfHeight` above the view's centre: the top of the highest button or
    // piece, which then stays clear of them. 0 leaves it at viewHalfHeight.
    static Layout LayoutFor(Vector2 screen, float fieldHalfWidth, float viewHalfHeight, float contentHalfHeight = 0);
    // The upper edge of the highest of round buttons `size` wide at `positions` (from the view's
    // centre), 0 when none lies above it: a contentHalfHeight for LayoutFor.
    static float TopOfButtons(const std::vector<Vector3>& positions, float size);

    struct ButtonArt {
        std::shared_ptr<const Sprite> button, icon;  // the icon is drawn on the button
        float size = 0.6f;                           // the button's diameter
        float alpha = 1;                             // of the button (its copies keep it), not the icon
        int sortButton = 10, sortIcon = 11;
    };
    // A round button whose touch area is a little larger than the drawing: fingers land roughly.
    static const Object* MoveButtonTemplate(Scene& scene, const ButtonArt& art);

    struct PoliceArt {
        std::shared_ptr<const Sprite> sprite;
        Vector2 size;          // drawn size; the collider is as high and 2 wider
        int sortingOrder = 5;
    };
    // A kinematic box under `camera`, its bottom on the bottom edge of a view `halfHeight` high.
    static Collider2D& AddPolice(Scene& scene, Object& camera, float halfHeight, const PoliceArt& art);

    struct Side {
        Collider2D* collider = nullptr;
        SpriteRenderer* sprite = nullptr;  // null when the window shows no room beside the field
    };
    // Objects namePrefix + "Left" and + "Right" under `camera`, their inner edges at ±fieldHalfWidth,
    // each on a kinematic body with a solid box reaching outward from `colliderGap` beyond that edge
    // and far above and below the view, and a slab over just the room the window shows beside the
    // field, plus a margin (white: the minigame tints it).
    static std::array<Side, 2> AddSides(Scene& scene, Object& camera, const std::string& namePrefix,
                                        float fieldHalfWidth, float colliderGap, const Layout& layout,
                                        int sortingOrder);
};
