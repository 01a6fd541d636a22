#pragma once
// Targets sent onto an open field ever more often and faster: the pause between two launches
// shrinks and their average speed grows with the running time. The controllers keep the current
// values in their own fields; these are the rules that move them on and aim a launch.
#include "platform/core/Geometry.h"

class LaunchSchedule {
public:
    // Aims closer than this are no direction at all.
    static constexpr float kMinAimLength = 0.00001f;
    // With one player the targets cycle through all six colours, one in six the player's own.
    static constexpr int kColoursForOnePlayer = 6;

    struct Launch {
        Vector2 position;
        Vector2 velocity;
    };

    // One frame of `dt` seconds: the pause shrinks by dt × pauseShrinkPerSec, never below
    // minPauseSec (nor 0), and the average speed grows by dt × speedGrowthPerSec.
    static void SpeedUp(float& pauseSec, float& avgSpeed, float dt, float pauseShrinkPerSec, float speedGrowthPerSec,
                        float minPauseSec = 0);
    // True, and `lastLaunch` becomes `now`, when more than `pauseSec` has passed since it.
    static bool IsDue(float now, float& lastLaunch, float pauseSec);
    // `speed` along the unit vector from `from` toward `to`; zero when they are closer than kMinAimLength.
    static Vector2 Aim(Vector2 from, Vector2 to, float speed);
    // avgSpeed × (1 + v), v uniform in [-variation, +variation].
    static float VariedSpeed(float avgSpeed, float variation);
    // A uniformly random point of the field of `size` centred on the origin.
    static Vector2 RandomPointIn(Vector2 size);
    // A uniformly random point of that field's perimeter.
    static Vector2 RandomPointOnPerimeter(Vector2 size);
    // A target sent in from a random point of the perimeter toward a random point of the field, at
    // VariedSpeed(avgSpeed, variation).
    static Launch FromPerimeter(Vector2 size, float avgSpeed, float variation);
    // The colour owner after `owner`: the players in turn, or all six colours with one player.
    static int NextOwner(int owner, int numPlayers);
    // One frame of flight: false, and no move, when `position` already lies outside the field (the
    // target is done); otherwise it moves by velocity × dt.
    static bool Fly(Vector2& position, Vector2 velocity, Vector2 fieldSize, float dt);
};
