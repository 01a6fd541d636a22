/*
 * Recycles a fixed pool of lanes, cars and border lines as the view climbs. Create fills the
 * per-lane vectors and parks the objects off the field; ResetLanes then gives the lanes their
 * heights and traffic. During a round LoopLanesIfNeeded and LoopCarsIfNeeded move what has passed
 * its limit, while physics bodies carry the cars at velocities taken from laneXSpeed. The per-lane
 * vectors share one index, which is a place in the ring and not an order of height.
 */
#include "LaneRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
// Far below and beside the field, 10 apart, so no parked car touches another or anything in play.
constexpr float kParkedX = -1000;
float XOf(const Collider2D* c) { return c->object()->position().x; }
void SetVelocity(Collider2D* c, float x) {
    if (auto* body = c->object()->GetComponent<Rigidbody2D>()) body->SetVelocity({x, 0});
}
} // namespace

void LaneRing::Create(Scene& scene, const Object* prefabCar, const Object* prefabLaneBorder,
                      const Settings& settings) {
    settings_ = settings;
    // At least one lane, so that after Create the remainder in Previous is never taken by zero.
    const int n = std::max(1, settings.numLanes);
    laneXSpeed.assign(At(n), 0);
    laneYPos.assign(At(n), 0);
    isLaneEmpty.assign(At(n), true);
    bordersOfLanes.assign(At(n), nullptr);
    carsOnLanes.assign(At(n), {});
    for (int i = 0; i < n; ++i) {
        if (prefabCar) {
            for (int k = 0; k < settings.carsPerLane; ++k) {
                // Slots are numbered i * 8 + k, distinct for up to 8 cars a lane: lane 2's car 3
                // is slot 19, parked at y = -190.
                Object& car = scene.Instantiate(*prefabCar, {kParkedX, -10.f * static_cast<float>(i * 8 + k), 0});
                car.SetName("Car" + std::to_string(i + 1) + "_" + std::to_string(k + 1));
                car.SetActive(false);
                if (Collider2D* c = car.GetComponent<Collider2D>()) carsOnLanes[At(i)].push_back(c);
            }
        }
        if (prefabLaneBorder) {
            Object& border = scene.Instantiate(*prefabLaneBorder, {0, -1000, 0});
            border.SetName("LaneBorder" + std::to_string(i + 1));
            bordersOfLanes[At(i)] = border.GetComponent<SpriteRenderer>();
        }
    }
}

void LaneRing::Colour(const Color& cars, const Color& borders) {
    for (const auto& lane : carsOnLanes)
        for (Collider2D* c : lane)
            if (auto* s = c->object()->GetComponent<SpriteRenderer>()) s->color = cars;
    for (SpriteRenderer* b : bordersOfLanes)
        if (b) b->color = borders;
}

void LaneRing::ResetLanes(float baseY) {
    for (int i = 0; i < NumLanes(); ++i) {
        laneYPos[At(i)] = baseY + settings_.yDistanceBtwLanes * static_cast<float>(i + 1);
        PutCarsOnLaneOrMakeLaneEmpty(i);
        PlaceBorder(i);
    }
}

void LaneRing::PlaceBorder(int lane) {
    if (SpriteRenderer* b = bordersOfLanes[At(lane)])
        b->object()->SetPosition({0, laneYPos[At(lane)] - settings_.yDistanceBtwLanes / 2, 0});
}

void LaneRing::PutCarsOnLaneOrMakeLaneEmpty(int lane) {
    // A ring made without cars (only lines between its lanes) has nothing to draw for.
    if (carsOnLanes[At(lane)].empty() || Random::Range(0.f, 1.f) < settings_.propabilityOfEmptyLane)
        MakeEmptyLane(lane);
    else
        PutCarsOnLane(lane);
}

void LaneRing::MakeEmptyLane(int lane) {
    isLaneEmpty[At(lane)] = true;
    // Standing still, so that whatever a lane carries stands still on an empty one.
    if (settings_.alternateDirections) laneXSpeed[At(lane)] = 0;
    for (Collider2D* c : carsOnLanes[At(lane)]) {
        SetVelocity(c, 0);
        c->object()->SetActive(false);
    }
}

void LaneRing::SetRandomSpeedForLane(int lane) {
    const float speed = Random::Range(settings_.minLaneXSpeed, settings_.maxLaneXSpeed);
    // An alternating lane follows the previous one in the ring, whose speed must be settled first:
    // after -1.3 this lane goes right, after 1.3 or a standing 0 it goes left. On a reset, lane 0
    // still sees the last lane's old speed.
    const bool left = settings_.alternateDirections ? laneXSpeed[At(Previous(lane))] >= 0 : Random::Range(0, 2) == 0;
    laneXSpeed[At(lane)] = left ? -speed : speed;
}

void LaneRing::PutCarsOnLane(int lane) {
    isLaneEmpty[At(lane)] = false;
    SetRandomSpeedForLane(lane);
    const float speed = laneXSpeed[At(lane)];
    const float dir = speed > 0 ? 1.f : -1.f;
    // The first car starts at the exit edge and the others trail behind it. In a lane going right,
    // with the edge at 1.5 and gaps of 0.5 and 0.3, they stand at 1.5, 1 and 0.7.
    float x = dir * settings_.loopCarsAtXDistFromCamera;
    for (Collider2D* c : carsOnLanes[At(lane)]) {
        Object& car = *c->object();
        car.SetActive(true);
        car.SetPosition({x, laneYPos[At(lane)], 0});
        if (auto* s = car.GetComponent<SpriteRenderer>()) s->flipX = speed < 0;
        SetVelocity(c, speed);
        x -= dir * Gap();
    }
}

float LaneRing::Gap() const { return Random::Range(settings_.minXDistBtwCars, settings_.maxXDistBtwCars); }

int LaneRing::LoopLanesIfNeeded(float cameraY) {
    int looped = 0;
    // With 20 lanes, a pitch of 0.4, a base of 0 and a limit of 2, lane 0 stands at 0.4, loops
    // once the camera is above 2.4 and lands at 8 + 0.4 = 8.4.
    for (int i = 0; i < NumLanes(); ++i)
        if (cameraY - laneYPos[At(i)] > settings_.loopLanesAtYDistFromCamera) {
            LoopLane(i);
            ++looped;
        }
    return looped;
}

void LaneRing::LoopLane(int lane) {
    // The height is set first because the border and the cars are placed by it.
    laneYPos[At(lane)] = laneYPos[At(Previous(lane))] + settings_.yDistanceBtwLanes;
    PlaceBorder(lane);
    PutCarsOnLaneOrMakeLaneEmpty(lane);
}

void LaneRing::LoopCarsIfNeeded() {
    for (int i = 0; i < NumLanes(); ++i)
        if (!isLaneEmpty[At(i)]) LoopCarsOnLaneIfNeeded(i);
}

void LaneRing::LoopCarsOnLaneIfNeeded(int lane) {
    auto& cars = carsOnLanes[At(lane)];
    const int count = static_cast<int>(cars.size());
    const float speed = laneXSpeed[At(lane)];
    const float edge = settings_.loopCarsAtXDistFromCamera;
    for (int k = 0; k < count; ++k) {
        Object& car = *cars[At(k)]->object();
        // Car 0's predecessor is the last car, which closes the row into a ring. The x is read
        // afresh for each car, so if cars 2 and 3 cross the edge in the same pass, car 3 lines up
        // behind car 2's new place.
        const float predecessorX = XOf(cars[At((k + count - 1) % count)]);
        if (speed > 0 && car.position().x > edge)
            car.SetPosition({predecessorX - Gap(), laneYPos[At(lane)], 0});
        else if (speed < 0 && car.position().x < -edge)
            car.SetPosition({predecessorX + Gap(), laneYPos[At(lane)], 0});
    }
}

void LaneRing::SetCarsVelocity(bool moving) {
    // A stop leaves laneXSpeed untouched, so resuming gives each lane its own speed and direction
    // back.
    for (int i = 0; i < NumLanes(); ++i)
        for (Collider2D* c : carsOnLanes[At(i)]) SetVelocity(c, moving ? laneXSpeed[At(i)] : 0.f);
}

void LaneRing::StopCarsMovement() { SetCarsVelocity(false); }

void LaneRing::ResumeCarsMovement() { SetCarsVelocity(true); }

bool LaneRing::IsCar(const Collider2D* collider) const {
    if (!collider) return false;
    for (const auto& lane : carsOnLanes)
        for (const Collider2D* c : lane)
            if (c == collider) return true;
    return false;
}

int LaneRing::LaneAt(float y) const {
    // The comparison is strict, so a y exactly midway between two lanes belongs to neither.
    for (int i = 0; i < NumLanes(); ++i)
        if (std::abs(laneYPos[At(i)] - y) < settings_.yDistanceBtwLanes / 2) return i;
    return -1;
}
