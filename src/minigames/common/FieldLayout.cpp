/*
 * Works out the field size and the camera's rectangle from the screen's shape and the room wanted
 * round the field; FrameCamera applies the stored rectangle, so ForScreen comes first.
 */
#include "FieldLayout.h"

#include "FieldAreas.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"

FieldLayout FieldLayout::ForScreen(Vector2 screen, float shortSide, float longMin, float longMax, Room room) {
    FieldLayout l;
    l.room = room;
    l.fieldSize = FieldAreas::SizeForScreen(screen, shortSide, longMin, longMax,
                                            {2 * room.beside, room.below + room.above});
    // Unequal room shifts the view off the field's centre: a field 4 high with 0.5 below and 1
    // above is seen from y = -2.5 to 3.
    const float bottom = -l.fieldSize.y / 2 - room.below, top = l.fieldSize.y / 2 + room.above;
    l.visible = Rect{-l.fieldSize.x / 2 - room.beside, bottom, l.fieldSize.x + 2 * room.beside, top - bottom};
    return l;
}

float FieldLayout::FrameCamera(Scene& scene) const {
    if (Camera* camera = scene.MainCamera()) camera->KeepVisible(visible);
    return SpriteCache::PixelsPerUnitFor(visible.height, 1440);
}
