/*
 * Keeps one generator state for the whole program. Integer and float draws all go through NextU64,
 * so an extra draw anywhere shifts the later results. Seed replaces the state and restarts the
 * sequence.
 */
#include "Random.h"

namespace {
struct State {
    uint64_t s[4];
};
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
State MakeState(uint64_t seed) {
    State st;
    for (auto& v : st.s) v = SplitMix(seed);
    return st;
}
State& Gen() {
    static State st = MakeState(0x5EED);
    return st;
}
// k must stay within 1 to 63, since shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::Seed(uint64_t seed) { Gen() = MakeState(seed); }

uint64_t Random::NextU64() {
    auto& s = Gen().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so the sequence stays put, and keeps span above zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    // With a span of 10 the limit ends in 610, so the top six values are redrawn.
    do v = NextU64(); while (v >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding can carry v past a bound, hence the clamp; reversed bounds skip it.
    if (minInclusive <= maxInclusive) return v < minInclusive ? minInclusive : v > maxInclusive ? maxInclusive : v;
    return v;
}
