/*
 * Averages device acceleration over a ring of recent readings and a running sum, all in static
 * state shared by every caller. An accepted reading takes over the slot at the write index, and a
 * non-finite one leaves the state alone and returns the current mean.
 */
#include "AccelerometerUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

std::array<Vector3, AccelerometerUtils::NUM_SAMPLES> AccelerometerUtils::samples{};
int AccelerometerUtils::lastSampleIndex = 0;
int AccelerometerUtils::numAvailableSamples = 0;
Vector3 AccelerometerUtils::runningAverage{};

Vector3 AccelerometerUtils::GetSmoothedAcceleration(const Input& input) {
    return GetSmoothedAcceleration(input.acceleration());
}

Vector3 AccelerometerUtils::GetSmoothedAcceleration(Vector3 reading) {
    // One broken reading would stay in the running sum for good.
    if (!std::isfinite(reading.x) || !std::isfinite(reading.y) || !std::isfinite(reading.z)) {
        Log::Warning("Accelerometer reading is not a finite number; ignored");
        return numAvailableSamples > 0 ? runningAverage / static_cast<float>(numAvailableSamples) : Vector3{};
    }
    Vector3& slot = samples[static_cast<size_t>(lastSampleIndex)];
    // Unfilled slots are zero, so nothing is subtracted until the ring wraps.
    runningAverage += reading - slot;
    slot = reading;
    ++lastSampleIndex;
    // Must precede the wrap: the 15th reading makes the index 15, which sets the count before the
    // index returns to 0.
    numAvailableSamples = std::max(numAvailableSamples, lastSampleIndex);
    lastSampleIndex %= NUM_SAMPLES;
    return runningAverage / static_cast<float>(numAvailableSamples);
}

void AccelerometerUtils::Reset() {
    samples.fill(Vector3{});
    lastSampleIndex = 0;
    numAvailableSamples = 0;
    runningAverage = Vector3{};
}
