#pragma once
// The one seedable uniform generator of the program (xoshiro256**, seeded through splitmix64), so a
// run with the same seed and the same input plays the same.
#include <cstdint>

class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive] (both bounds can come out).
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static uint64_t NextU64();
};
