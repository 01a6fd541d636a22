/*
 * Renders each frame into a signature instead of pixels and counts frames whose value matches the
 * last one shown; the count must reach kSettleFrames before any wait is allowed.
 */
#include "FrameGate.h"

#include <algorithm>

#include "Engine.h"

bool FrameGate::ShouldDraw(bool force) {
    signature_.Reset(engine_.screenSize());
    engine_.Render(signature_);
    const uint64_t now = signature_.value();
    if (force || !anyShown_ || now != shown_) {
        shown_ = now;
        anyShown_ = true;
        stillFrames_ = 0;
        return true;
    }
    ++stillFrames_;
    return false;
}

float FrameGate::WaitSeconds() const {
    if (stillFrames_ < kSettleFrames) return 0;
    return std::min(engine_.StillSeconds(), kMaxWaitSeconds);
}
