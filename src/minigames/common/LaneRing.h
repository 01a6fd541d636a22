#pragma once
// The endless stack of traffic lanes of the climbing minigames: a ring of lanes at a fixed pitch, each
// with its cars driving one way at the lane's speed, or empty. A lane that falls far enough below the
// view centre re-enters above the topmost one with new traffic, so the lanes always form a gapless
// stack; a car that leaves its lane at the exit side re-enters behind its predecessor in the lane.
// Everything is made once (Create); rounds only move, show and hide it.
#include <vector>

class Collider2D;
class Object;
class Scene;
class SpriteRenderer;
struct Color;

class LaneRing {
public:
    struct Settings {
        int numLanes = 20;
        int carsPerLane = 8;
        float yDistanceBtwLanes = 0.4f;           // lane pitch, also one hop
        float loopLanesAtYDistFromCamera = 2;     // a lane this far below the view centre re-enters on top
        float loopCarsAtXDistFromCamera = 1.5f;   // a car past this |x| on its exit side re-enters behind
        float minXDistBtwCars = 0.2f, maxXDistBtwCars = 1;
        float minLaneXSpeed = 1, maxLaneXSpeed = 2;
        float propabilityOfEmptyLane = 0.3f;
        // Directions alternate up the stack (the lane above one moving right, or standing, moves left)
        // instead of being drawn; empty lanes then stand still.
        bool alternateDirections = false;
    };

    // Per lane, index = position in the ring.
    std::vector<float> laneXSpeed;
    std::vector<float> laneYPos;
    std::vector<bool> isLaneEmpty;
    std::vector<SpriteRenderer*> bordersOfLanes;          // null without a border template
    std::vector<std::vector<Collider2D*>> carsOnLanes;    // empty rows without a car template

    // Makes every lane's cars and border line, hidden off the field until ResetLanes. Without a car
    // template (or with no cars per lane) every lane is empty and the ring is just a stack of lines.
    void Create(Scene& scene, const Object* prefabCar, const Object* prefabLaneBorder, const Settings& settings);
    void Colour(const Color& cars, const Color& borders);

    // Lane i at y = pitch × (i + 1) above `baseY`, each with new traffic.
    void ResetLanes(float baseY = 0);
    void PutCarsOnLaneOrMakeLaneEmpty(int lane);
    void MakeEmptyLane(int lane);
    void PutCarsOnLane(int lane);
    void SetRandomSpeedForLane(int lane);

    // Returns how many lanes were moved to the top.
    int LoopLanesIfNeeded(float cameraY);
    void LoopLane(int lane);
    void LoopCarsIfNeeded();
    void LoopCarsOnLaneIfNeeded(int lane);

    void StopCarsMovement();
    void ResumeCarsMovement();

    bool IsCar(const Collider2D* collider) const;
    // The lane whose y is nearest `y`, or -1 when none lies within half a pitch.
    int LaneAt(float y) const;
    int NumLanes() const { return static_cast<int>(laneYPos.size()); }
    const Settings& settings() const { return settings_; }

private:
    void PlaceBorder(int lane);
    int Previous(int lane) const { return (lane + NumLanes() - 1) % NumLanes(); }
    void SetCarsVelocity(bool moving);
    float Gap() const;

    Settings settings_;
};
