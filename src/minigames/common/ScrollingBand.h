#pragma once
// The endless band of cells, `columns` across and `rows` deep (row 0 on top), that scrolls down the
// screen ever faster. The cells never move: the object carrying the camera rises over them, and each
// time it has risen one whole cell it drops back by one and the minigame moves every row's content
// one row down. How far the band has gone follows the game clock (v0·t + a·t²/2 since the round
// started), not the frames, so it scrolls alike at any frame rate and a long frame steps several rows.
#include <optional>

#include "platform/core/Geometry.h"

class Camera;
class Object;

class ScrollingBand {
public:
    struct Settings {
        float bandWidth = 2;
        int columns = 6;
        int rows = 14;
        float initialSpeed = 1;        // world units per second at round start
        float accelerationPerSec = 0.01f;
    };

    // `mover` is the object that rises (the camera's). With a camera that keeps a world rectangle in
    // view, that rectangle rises with it; its centre is the height the band starts from.
    void Bind(Object& mover, Camera* camera, const Settings& settings);

    float TileSize() const { return tileSize_; }
    // Cell (row, column) around the band's root at the origin.
    Vector3 CellPosition(int row, int column) const;

    void Start(float now);
    void Stop(float now);
    bool IsMoving() const { return moving_; }
    float Speed(float now) const;
    // How far the mover stands above its starting height: from 0 up to one tile.
    float Offset() const { return offset_; }

    // Puts the mover where the band is at `now`; returns how many whole rows it passed since the last
    // call (each one a step of the contents down by one row).
    int Advance(float now);

private:
    float DistanceAt(float now) const;
    void PlaceMover();

    Object* mover_ = nullptr;
    Camera* camera_ = nullptr;
    std::optional<Rect> view_;  // the camera's rectangle at the starting height
    float startY_ = 0;
    Settings settings_;
    float tileSize_ = 1;
    bool moving_ = false;
    float startedAt_ = 0;
    float distanceAtStart_ = 0;  // distance already run before this round's start
    float distance_ = 0;         // total distance since Bind
    long long rowsStepped_ = 0;
    float offset_ = 0;
};
