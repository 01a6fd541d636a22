#include "FieldLayout.h"

#include "FieldAreas.h"

FieldLayout FieldLayout::ForScreen(Vector2 screen, float shortSide, float longMin, float longMax, Room room) {
    FieldLayout l;
    l.room = room;
    l.fieldSize = FieldAreas::SizeForScreen(screen, shortSide, longMin, longMax,
                                            {2 * room.beside, room.below + room.above});
    const float bottom = -l.fieldSize.y / 2 - room.below, top = l.fieldSize.y / 2 + room.above;
    l.visible = Rect{-l.fieldSize.x / 2 - room.beside, bottom, l.fieldSize.x + 2 * room.beside, top - bottom};
    return l;
}
