#pragma once
// The walls round a rectangular field centred on the origin and the lines between the players'
// areas (FieldAreas), made from the scene's templates: what the open-field minigames share.
#include <vector>

#include "platform/core/Geometry.h"

class Object;
class Scene;

class FieldFrame {
public:
    struct Walls {
        Object* top = nullptr;
        Object* bottom = nullptr;
        Object* left = nullptr;
        Object* right = nullptr;
    };
    // Four copies of `wall` (base size 1 x 1), named "FieldBorder", just long enough to close the
    // corners (longer walls would cross the room around the field); each is also added to `made`.
    static Walls PutWalls(Scene& scene, const Object& wall, Vector2 fieldSize, float thickness, Color color,
                          std::vector<Object*>& made);
    // The lines between the areas of `numPlayers`, named "AreaBorder", each ending where its
    // segment does, never beyond the field; each is added to `made`.
    static void PutAreaLines(Scene& scene, const Object* line, int numPlayers, Vector2 fieldSize, float thickness,
                             Color color, std::vector<Object*>& made);
};
