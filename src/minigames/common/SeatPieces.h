#pragma once
// The pieces of the paddle minigames that every seat owns: a gate on the field's edge and a reflector
// that its player puts down inside their own area, both copies of a template in the seat's colour at
// the template's alpha, and the thin lines that show where one area ends and the next begins. The
// controllers keep the lists (seat = index); these are the rules that make and look them up.
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

class Collider2D;
class Object;
class Scene;

class SeatPieces {
public:
    // One copy of `prefab` per seat, named `name` + (seat + 1), coloured for the seat; hidden when
    // asked. A copy without a collider is logged and leaves its slot null.
    static std::vector<Collider2D*> CreateForSeats(Scene& scene, const Object* prefab, int seats,
                                                   const std::string& name, bool hidden);
    // Puts a piece at `position` (z = 0) with `scale`; a null piece is skipped.
    static void Place(Collider2D* piece, Vector2 position, Vector2 scale, float rotationDeg = 0);
    // Copy of `prefab` as an unnamed line: `scale` is (length, thickness) before the rotation.
    static Object* AddLine(Scene& scene, const Object* prefab, Vector2 position, Vector2 scale, float rotationDeg,
                           Color color);
    // Seat whose piece `collider` is, searching seats in order; -1 for none (and for null).
    static int SeatOf(const std::vector<Collider2D*>& pieces, const Collider2D* collider);
    // Shows seat's piece at (x, y, 0).
    static void ShowAt(Collider2D* piece, Vector2 position);
    static void HideAll(const std::vector<Collider2D*>& pieces);
};
