/*
 * Paces, aims and flies launched targets with functions that keep no state: timers, speeds and
 * positions belong to the caller and are changed through references. SpeedUp and IsDue decide when
 * to launch, FromPerimeter joins the random helpers and Aim into one launch, and Fly advances a
 * target until it is outside.
 */
#include "LaunchSchedule.h"

#include <algorithm>
#include <cmath>

#include "FieldAreas.h"
#include "platform/core/Random.h"

void LaunchSchedule::SpeedUp(float& pauseSec, float& avgSpeed, float dt, float pauseShrinkPerSec,
                             float speedGrowthPerSec, float minPauseSec) {
    const float floor = std::max(0.f, minPauseSec);
    // A pause already below the floor (set so by its scene) is left there rather than raised.
    if (pauseSec > floor) pauseSec = std::max(floor, pauseSec - dt * pauseShrinkPerSec);
    avgSpeed += dt * speedGrowthPerSec;
}

bool LaunchSchedule::IsDue(float now, float& lastLaunch, float pauseSec) {
    // The wait restarts from `now`, not from when the launch fell due, so a long frame gives one
    // launch and no burst: with a pause of 0.5, last 10 and now 11.7, the next comes after 12.2.
    if (now - lastLaunch <= pauseSec) return false;
    lastLaunch = now;
    return true;
}

Vector2 LaunchSchedule::Aim(Vector2 from, Vector2 to, float speed) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < kMinAimLength) return {0, 0};
    return {dx / length * speed, dy / length * speed};
}

float LaunchSchedule::VariedSpeed(float avgSpeed, float variation) {
    return avgSpeed * (1 + Random::Range(-variation, variation));
}

Vector2 LaunchSchedule::RandomPointIn(Vector2 size) {
    return {Random::Range(-size.x / 2, size.x / 2), Random::Range(-size.y / 2, size.y / 2)};
}

Vector2 LaunchSchedule::RandomPointOnPerimeter(Vector2 size) {
    return FieldAreas::PerimeterPoint(size, Random::Range(0.f, 2 * (size.x + size.y)));
}

LaunchSchedule::Launch LaunchSchedule::FromPerimeter(Vector2 size, float avgSpeed, float variation) {
    // Drawn in this order (edge point, speed, aim) so that seeded rounds keep playing the same.
    Launch l;
    l.position = RandomPointOnPerimeter(size);
    const float speed = VariedSpeed(avgSpeed, variation);
    l.velocity = Aim(l.position, RandomPointIn(size), speed);
    return l;
}

int LaunchSchedule::NextOwner(int owner, int numPlayers) {
    // Owners wrap round: 2 is followed by 0 with three players, 5 by 0 with one. A count of 0 or
    // less gives 0 and avoids a remainder by zero.
    const int colours = numPlayers == 1 ? kColoursForOnePlayer : numPlayers;
    return colours > 0 ? (owner + 1) % colours : 0;
}

bool LaunchSchedule::Fly(Vector2& position, Vector2 velocity, Vector2 fieldSize, float dt) {
    // Tested before the step, so the call that carries a target over the edge still returns true
    // and the next one returns false.
    if (!FieldAreas::IsInside(fieldSize, position)) return false;
    position = {position.x + velocity.x * dt, position.y + velocity.y * dt};
    return true;
}
