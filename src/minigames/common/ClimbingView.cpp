#include "ClimbingView.h"

#include "platform/core/Camera.h"

void ClimbingView::Bind(Camera& camera, const Rect& viewAtStart, const Settings& settings) {
    camera_ = &camera;
    start_ = viewAtStart;
    settings_ = settings;
    Reset(0);
}

void ClimbingView::Reset(float now) {
    speed_ = settings_.initialSpeed;
    height_ = 0;
    timestampLastAccelerated_ = now;
    moving_ = false;
    Place();
}

void ClimbingView::Resume(float now) {
    moving_ = true;
    timestampLastAccelerated_ = now;
}

void ClimbingView::Advance(float now, float dt) {
    if (!moving_) return;
    if (now - timestampLastAccelerated_ > 1) {
        speed_ += settings_.acceleratePerSec;
        timestampLastAccelerated_ = now;
    }
    height_ += speed_ * dt;
    Place();
}

void ClimbingView::Rise(float dy) {
    if (!moving_) return;
    height_ += dy;
    Place();
}

float ClimbingView::CenterY() const { return (start_ ? start_->center().y : 0.f) + height_; }

void ClimbingView::Place() {
    if (!camera_ || !start_) return;
    Rect r = *start_;
    r.y += height_;
    camera_->KeepVisible(r);
    // The camera follows its rectangle before the next Update; put it there now, so that what rides
    // on it is where it will be drawn for the rest of this frame too.
    camera_->Fit(camera_->screenSize());
}
