#include "FieldLayout.h"

#include <algorithm>

#include "FieldAreas.h"
#include "framework/MinigameInterfaceLayout.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"

FieldLayout FieldLayout::ForScreen(Vector2 screen, float shortSide, float longMin, float longMax, Room room) {
    const float clearTop = MinigameInterfaceLayout::ClearTopFor(screen);
    FieldLayout l;
    // The room above grows until the window's top keeps the score rows clear of the field: the band
    // the camera moves the view down into, where it has height to spare, and the room above.
    for (int step = 0; step < 16; ++step) {
        l.room = room;
        l.fieldSize = FieldAreas::SizeForScreen(screen, shortSide, longMin, longMax,
                                                {2 * room.beside, room.below + room.above});
        const float bottom = -l.fieldSize.y / 2 - room.below, top = l.fieldSize.y / 2 + room.above;
        l.visible = Rect{-l.fieldSize.x / 2 - room.beside, bottom, l.fieldSize.x + 2 * room.beside, top - bottom};
        if (!(clearTop > 0)) break;
        const float ppu = std::min(screen.x / l.visible.width, screen.y / l.visible.height);
        const float spare = screen.y - l.visible.height * ppu;
        const float free = (room.above - room.overEdge) * ppu + std::min(clearTop, spare);
        if (free >= clearTop - 0.5f) break;
        room.above += (clearTop - free) / ppu;
    }
    return l;
}

Rect FieldLayout::KeepTopClear(Vector2 screen, Rect visible, float above) {
    const float clearTop = MinigameInterfaceLayout::ClearTopFor(screen);
    for (int step = 0; step < 16 && clearTop > 0; ++step) {
        // As Camera::Fit frames it: the window's pixels above the room's bottom edge.
        const float ppu = std::min(screen.x / visible.width, screen.y / visible.height);
        const float spare = screen.y - visible.height * ppu;
        const float free = above * ppu + std::min(clearTop, spare);
        if (free >= clearTop - 0.5f) break;
        const float more = (clearTop - free) / ppu;
        above += more;
        visible.height += more;
    }
    return visible;
}

float FieldLayout::FrameCamera(Scene& scene) const {
    if (Camera* camera = scene.MainCamera()) camera->KeepVisible(visible);
    return SpriteCache::PixelsPerUnitFor(visible.height, 1440);
}
