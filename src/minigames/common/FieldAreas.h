#pragma once
// The open rectangular field of the shooting and dodging minigames, centred on the origin and split
// into one area per player for 1 to 6 players: who owns a point, where each player's piece stands,
// where the thin lines between the areas go, and the points of the perimeter targets come in from.
// Plain rules on the field's size; the controllers keep their own objects.
#include <vector>

#include "platform/core/Geometry.h"

class FieldAreas {
public:
    struct Line {
        Vector2 centre;
        float rotationDeg = 0;  // 0: horizontal
        float length = 0;       // of the segment between the areas
    };

    // Player whose area holds `p`, or -1: outside the rectangle (its edge is inside), exactly on the
    // centre of the four-player field, or a player count other than 1..6. On a diagonal of the
    // four-player field a point belongs to the top or bottom player.
    static int OwnerAt(int players, Vector2 fieldSize, Vector2 p);
    static bool IsInside(Vector2 fieldSize, Vector2 p);
    // Where player `seat`'s piece stands, `fromBorder` in from the field's edges; the centre for a
    // bad count or seat.
    static Vector2 HomeOf(int players, int seat, Vector2 fieldSize, float fromBorder);
    // The middle of player `seat`'s area, where a piece that moves about starts; the centre for a
    // bad count or seat.
    static Vector2 MiddleOf(int players, int seat, Vector2 fieldSize);
    // A field whose short side is `shortSide` and whose long side follows the screen's shape (wider
    // than tall on landscape screens, taller than wide on portrait ones) within [longMin, longMax],
    // so that it fills the screen with `room` (x: beside it in all, y: above and below in all) left.
    static Vector2 SizeForScreen(Vector2 screen, float shortSide, float longMin, float longMax, Vector2 room);
    // The lines between the areas (none for one player or a bad count).
    static std::vector<Line> Borders(int players, Vector2 fieldSize);
    // The point at distance `t` along the perimeter, clockwise from the top left corner; t is taken
    // modulo the perimeter, so every t gives a point on it.
    static Vector2 PerimeterPoint(Vector2 fieldSize, float t);
};
