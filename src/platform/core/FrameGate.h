#pragma once
// Decides, for a windowed loop, which frames are drawn and when the loop may sleep. After each Tick
// the frame's draws are summed up (DrawSignature, no pixels touched): a frame that would show the
// same picture as the one on the screen is neither drawn nor presented, and once the picture has
// stood still for a few frames and the engine has nothing running (Engine::StillSeconds), the loop
// waits for input, at most until the next delayed routine is due or kMaxWaitSeconds have passed
// (after which it ticks once to see whether an Update changed what is shown).
// Headless runs and tests never use it: they tick and draw every frame as before.
#include <cstdint>

#include "DrawSignature.h"

class Engine;

class FrameGate {
public:
    static constexpr int kSettleFrames = 3;        // unchanged frames before the loop may sleep
    static constexpr float kMaxWaitSeconds = 0.25f;

    explicit FrameGate(Engine& engine) : engine_(engine) {}

    // After a Tick: true when this frame is to be drawn and presented. `force` for what needs a
    // fresh picture whatever the signature says (input arrived, the window was uncovered or resized,
    // a screenshot is due).
    bool ShouldDraw(bool force);
    // After the frame: seconds the loop may wait for an event before the next Tick (0: go on).
    float WaitSeconds() const;

    int stillFrames() const { return stillFrames_; }

private:
    Engine& engine_;
    DrawSignature signature_;
    uint64_t shown_ = 0;
    bool anyShown_ = false;
    int stillFrames_ = 0;
};
