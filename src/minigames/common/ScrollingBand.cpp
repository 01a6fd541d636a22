/*
 * Turns the time since the start into a distance, and splits that distance into whole rows and a
 * remainder below one tile. The remainder lifts the mover, while Advance reports the whole rows
 * for the caller to shift its contents. Bind comes first and resets everything; Start and Stop
 * then frame each run, and the distance carries over between runs.
 */
#include "ScrollingBand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"

void ScrollingBand::Bind(Object& mover, Camera* camera, const Settings& settings) {
    mover_ = &mover;
    camera_ = camera;
    settings_ = settings;
    tileSize_ = settings.columns > 0 ? settings.bandWidth / static_cast<float>(settings.columns) : 1.f;
    view_ = camera ? camera->requiredRect() : std::nullopt;
    startY_ = view_ ? view_->center().y : mover.position().y;
    moving_ = false;
    distance_ = distanceAtStart_ = 0;
    rowsStepped_ = 0;
    offset_ = 0;
    PlaceMover();
}

Vector3 ScrollingBand::CellPosition(int row, int column) const {
    const float s = tileSize_;
    // The cells are centred on the origin: with 6 columns and a tile of 0.5, column 0 lies at
    // -1.25 and column 5 at 1.25.
    return {s * static_cast<float>(1 - settings_.columns) * 0.5f + s * static_cast<float>(column),
            s * static_cast<float>(settings_.rows - 1) * 0.5f - s * static_cast<float>(row), 0};
}

void ScrollingBand::Start(float now) {
    distanceAtStart_ = distance_;
    startedAt_ = now;
    moving_ = true;
}

void ScrollingBand::Stop(float now) {
    if (!moving_) return;
    // Must come before the flag is cleared, because DistanceAt returns the stored distance once
    // the band stands still.
    distance_ = DistanceAt(now);
    moving_ = false;
}

float ScrollingBand::Speed(float now) const {
    if (!moving_) return 0;
    return settings_.initialSpeed + settings_.accelerationPerSec * std::max(0.f, now - startedAt_);
}

float ScrollingBand::DistanceAt(float now) const {
    if (!moving_) return distance_;
    const float t = std::max(0.f, now - startedAt_);
    return distanceAtStart_ + settings_.initialSpeed * t + 0.5f * settings_.accelerationPerSec * t * t;
}

int ScrollingBand::Advance(float now) {
    distance_ = DistanceAt(now);
    int passed = 0;
    // Whole rows passed since the last step; the remainder is how far the mover stands above the start.
    const long long rows = tileSize_ > 0 ? static_cast<long long>(std::floor(distance_ / tileSize_)) : 0;
    // With a tile of 0.5 and a distance of 1.3, two rows are complete and the offset is 0.3; if
    // one was counted before, 1 is returned. The cap only keeps the result within an int.
    if (rows > rowsStepped_) {
        passed = static_cast<int>(std::min<long long>(rows - rowsStepped_, 1 << 20));
        rowsStepped_ = rows;
    }
    offset_ = distance_ - static_cast<float>(rowsStepped_) * tileSize_;
    PlaceMover();
    return passed;
}

void ScrollingBand::PlaceMover() {
    if (!mover_) return;
    const Vector3 p = mover_->position();
    mover_->SetPosition({p.x, startY_ + offset_, p.z});
    if (camera_ && view_) {
        // Starts from the rectangle saved in Bind each time, so offsets do not add up from frame
        // to frame.
        Rect r = *view_;
        r.y += offset_;
        camera_->KeepVisible(r);
    }
}
