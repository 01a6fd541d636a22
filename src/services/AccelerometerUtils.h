#pragma once
// A steadier accelerometer reading: the mean of the last (up to) 15 readings. The readings are shared
// state for the whole run; Reset forgets them (a scene that starts tilting afresh, tests).
#include <array>

#include "platform/core/Geometry.h"

class Input;

class AccelerometerUtils {
public:
    static constexpr int NUM_SAMPLES = 15;

    // Takes this frame's device reading from `input`.
    static Vector3 GetSmoothedAcceleration(const Input& input);
    // Adds `reading` to the ring and returns the mean of what the ring holds.
    static Vector3 GetSmoothedAcceleration(Vector3 reading);
    static void Reset();

private:
    static std::array<Vector3, NUM_SAMPLES> samples;
    static int lastSampleIndex;
    static int numAvailableSamples;
    // The running sum of the readings in the ring (kept instead of re-adding 15 vectors per call).
    static Vector3 runningAverage;
};
