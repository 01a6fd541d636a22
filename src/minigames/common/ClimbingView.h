#pragma once
// The view of the climbing minigames: it rises at a speed that grows by a fixed step once per second
// of running play and has no upper bound. The camera keeps a world rectangle in view, so the view is
// moved by moving that rectangle; whatever hangs under the camera object (the move buttons, the
// collider that removes whoever falls behind) rises with it.
#include <optional>

#include "platform/core/Geometry.h"

class Camera;

class ClimbingView {
public:
    struct Settings {
        float initialSpeed = 0.1f;      // world units per second at round start
        float acceleratePerSec = 0.01f; // added to the speed once per second
    };

    // `viewAtStart` is the rectangle the camera keeps in view when a round is scheduled.
    void Bind(Camera& camera, const Rect& viewAtStart, const Settings& settings);

    // Back to the starting height and speed, still.
    void Reset(float now);
    void Stop() { moving_ = false; }
    // Starts rising; the first speed step comes a second later.
    void Resume(float now);
    bool IsMoving() const { return moving_; }

    // One running frame: a speed step when more than a second has passed since the last one, then
    // the view rises by speed × dt.
    void Advance(float now, float dt);
    // For a minigame that keeps its own speed: while moving, the view rises by `dy` now, with no
    // speed steps of its own.
    void Rise(float dy);

    float Speed() const { return speed_; }
    // How far the view centre stands above where it started.
    float Height() const { return height_; }
    float CenterY() const;
    float TimestampLastAccelerated() const { return timestampLastAccelerated_; }

private:
    void Place();

    Camera* camera_ = nullptr;
    std::optional<Rect> start_;
    Settings settings_;
    float speed_ = 0;
    float height_ = 0;
    float timestampLastAccelerated_ = 0;
    bool moving_ = false;
};
