#pragma once
#include <cstdint>

// The game clock, advanced by the engine once a frame.
struct Time {
    float time = 0;                 // seconds of game time since the engine started
    float deltaTime = 0;            // seconds of the current frame
    float fixedDeltaTime = 0.02f;   // one physics step
    float timeSinceSceneLoad = 0;   // seconds since the active scene became active
    float realTimeSinceStartup = 0; // wall-clock seconds fed by the backend (not scaled)
    int64_t frameCount = 0;
};
