#pragma once
// An open field framed for the window: its short side fixed, its long side following the window's
// shape (FieldAreas::SizeForScreen), and the world rectangle the camera keeps in view with room
// beside the field for its walls, below it for a bar and above it for the score row.
#include "platform/core/Geometry.h"

class Scene;

class FieldLayout {
public:
    struct Room {
        float beside = 0;  // on each side
        float below = 0;
        float above = 0;
    };

    Vector2 fieldSize;
    Rect visible;
    Room room;

    static FieldLayout ForScreen(Vector2 screen, float shortSide, float longMin, float longMax, Room room);
    // Points the scene's camera at the visible rectangle; returns the sprite density that keeps the
    // art sharp at that framing.
    float FrameCamera(Scene& scene) const;
    // The middle of the room below the field, nudged down a little: where a turn bar sits clear of
    // the bottom wall.
    float BarY() const { return -fieldSize.y / 2 - room.below / 2 - 0.02f; }
};
