#pragma once
// A ring of obstacles sliding along a line of the field, as in the runner minigames: every obstacle
// that leaves at the far end re-enters behind its predecessor in the ring (the one before it, the
// last for the first), so the ring keeps its order and the field never runs empty. The ring is a
// plain list of colliders that its minigame owns; these helpers make, move, re-place and score it.
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

class Collider2D;
class Object;
class Scene;

// Which way a ring slides: leftwards it enters at the right, rightwards at the left.
enum class RingTravel { Leftwards, Rightwards };

class ObstacleRing {
public:
    // `count` copies of `prefab`, copy i parked at (parkX, 100·i) so that none is in view and none
    // touches another until the first running frame lines them up. A template without a collider
    // logs an error naming its field and `where`, and leaves the ring empty. Returns whether the ring
    // was made.
    struct Template {
        const Object& prefab;
        std::string field;       // the settings field that holds it, for the error line
        std::string namePrefix;  // copy i is named namePrefix + (i + 1)
    };
    static bool Create(Scene& scene, const Template& t, int count, float parkX, const std::string& where,
                       std::vector<Collider2D*>& ring);
    static void CleanUp(std::vector<Collider2D*>& ring);
    static void SetVelocity(const std::vector<Collider2D*>& ring, Vector2 velocity);

    // Whether obstacle x has left the field at the end the ring slides towards.
    static bool HasLeft(float x, float exitX, RingTravel travel) {
        return travel == RingTravel::Leftwards ? x < exitX : x > exitX;
    }
    // Puts obstacle i a gap behind its predecessor, but never nearer the field than entryX, at height
    // y with the given rotation.
    static void PlaceBehindPredecessor(const std::vector<Collider2D*>& ring, int i, float gap, float entryX, float y,
                                       float rotationDeg, RingTravel travel);
    // Whether an obstacle that was at prevX and is now at x has passed the point `at` in the ring's
    // direction since then (strictly: touching the point is not passing it).
    static bool Passed(float prevX, float x, float at, RingTravel travel) {
        return travel == RingTravel::Leftwards ? prevX > at && at > x : prevX < at && at < x;
    }
};
