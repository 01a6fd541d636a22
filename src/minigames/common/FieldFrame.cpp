/*
 * Builds a field's frame: four walls copied from one template, and dividing lines laid out by
 * FieldAreas::Borders. Both functions append what they create to the caller's `made` list and
 * never clear it, so walls and lines can be gathered in the same list.
 */
#include "FieldFrame.h"

#include "FieldAreas.h"
#include "SeatPieces.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"

namespace {
Object* AddWall(Scene& scene, const Object& wall, Vector2 position, Vector2 scale, Color color,
                std::vector<Object*>& made) {
    Object& copy = scene.Instantiate(wall, {position.x, position.y, 0}, 0);
    copy.SetName("FieldBorder");
    copy.SetLocalScale({scale.x, scale.y, 1});
    if (auto* sprite = copy.GetComponent<SpriteRenderer>()) sprite->color = color;
    made.push_back(&copy);
    return &copy;
}
} // namespace

FieldFrame::Walls FieldFrame::PutWalls(Scene& scene, const Object& wall, Vector2 fieldSize, float thickness,
                                       Color color, std::vector<Object*>& made) {
    const float w = fieldSize.x, h = fieldSize.y;
    Walls walls;
    // Each wall is centred on the field's edge, half its thickness inside. The added thickness
    // closes the corners: a field 4 wide with walls 0.2 thick gets a top wall 4.2 long, ending at
    // x = ±2.1, the outer faces of the side walls.
    walls.top = AddWall(scene, wall, {0, 0.5f * h}, {w + thickness, thickness}, color, made);
    walls.bottom = AddWall(scene, wall, {0, -0.5f * h}, {w + thickness, thickness}, color, made);
    walls.left = AddWall(scene, wall, {-0.5f * w, 0}, {thickness, h + thickness}, color, made);
    walls.right = AddWall(scene, wall, {0.5f * w, 0}, {thickness, h + thickness}, color, made);
    return walls;
}

void FieldFrame::PutAreaLines(Scene& scene, const Object* line, int numPlayers, Vector2 fieldSize, float thickness,
                              Color color, std::vector<Object*>& made) {
    for (const FieldAreas::Line& l : FieldAreas::Borders(numPlayers, fieldSize))
        if (Object* o = SeatPieces::AddLine(scene, line, l.centre, {l.length, thickness}, l.rotationDeg, color)) {
            o->SetName("AreaBorder");
            made.push_back(o);
        }
}
