/*
 * Draws random indices, subsets, bytes and directions, and does small geometry and bit arithmetic,
 * with no state of its own. The weighted draw without an explicit r takes one from Random and
 * hands it to the overload that walks the weights, so it expects weights adding up to 1, which
 * NormalizeProbabilities can provide beforehand.
 */
#include "MathUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

void MathUtils::NormalizeProbabilities(std::span<float> probabilities) {
    float sum = 0;
    for (float p : probabilities) sum += p;
    // A zero sum must not reach the division. Otherwise {1, 3} has sum 4 and becomes {0.25, 0.75}.
    if (sum == 0 || sum == 1) return;
    for (float& p : probabilities) p /= sum;
}

int MathUtils::GetRandomIntFromDistribution(std::span<const float> density) {
    return GetRandomIntFromDistribution(density, Random::Range(0.f, 1.f));
}

int MathUtils::GetRandomIntFromDistribution(std::span<const float> density, float r) {
    for (size_t i = 0; i < density.size(); ++i) {
        if (r < density[i]) return static_cast<int>(i);
        // Subtracting the passed weight makes r relative to the next one. With {0.2, 0.5, 0.3} and
        // r = 0.6, index 0 fails, r becomes about 0.4, and 0.4 < 0.5 picks index 1. A zero weight
        // is not picked for r >= 0.
        r -= density[i];
    }
    return -1;
}

std::vector<int> MathUtils::GetRandomSubsetFromNOfSize(int n, int subsetSize, const IsValueAllowed& isValueAllowed) {
    if (n < subsetSize)
        Log::Error("subsetSize: " + std::to_string(subsetSize) + " cannot be greater than n: " + std::to_string(n));
    std::vector<int> result(static_cast<size_t>(std::max(subsetSize, 0)), -1);

    // Drawing until a fitting value comes up only ends if enough values fit.
    int numAllowed = std::max(n, 0);
    if (isValueAllowed) {
        numAllowed = 0;
        for (int v = 0; v < n; ++v) numAllowed += isValueAllowed(v) ? 1 : 0;
    }
    const int fillable = std::min(static_cast<int>(result.size()), numAllowed);
    // The test on n avoids a second error line when the first check has already reported the
    // shortage.
    if (fillable < static_cast<int>(result.size()) && n >= subsetSize)
        Log::Error("subsetSize: " + std::to_string(subsetSize) + " but only " + std::to_string(numAllowed) +
                   " values of [0, " + std::to_string(n) + ") are allowed");

    const auto begin = result.begin();
    for (int k = 0; k < fillable; ++k) {
        int v;
        // Draws again on a repeat or a refused value. This ends because fillable never exceeds the
        // number of allowed values, so the predicate must give the same answer each time it is
        // asked about a value.
        do {
            v = Random::Range(0, n);
        } while (std::find(begin, begin + k, v) != begin + k || (isValueAllowed && !isValueAllowed(v)));
        result[static_cast<size_t>(k)] = v;
    }
    return result;
}

std::vector<uint8_t> MathUtils::GetRandomByteArray(int size, uint8_t maxValue) {
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(size, 0)));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(Random::Range(0, static_cast<int>(maxValue)));
    return bytes;
}

uint8_t MathUtils::RotateBitset6Left(uint8_t bitset6, int shift) {
    const unsigned b = bitset6 & 0x3Fu;
    if (shift < 0) {
        Log::Error("shift must be >= 0! current value: " + std::to_string(shift));
        return static_cast<uint8_t>(b);
    }
    const unsigned s = static_cast<unsigned>(shift % 6);
    // The s bits pushed out at the top come back at the bottom. For 100001 and shift 1, the top
    // bit returns as 000001, the low five bits move to 000010, and the result is 000011.
    const unsigned lowS = (1u << s) - 1, lowRest = (1u << (6 - s)) - 1;
    return static_cast<uint8_t>(((b >> (6 - s)) & lowS) | ((b & lowRest) << s));
}

float MathUtils::DistanceSqIgnoreY(Vector3 p1, Vector3 p2) {
    const float dx = p1.x - p2.x, dz = p1.z - p2.z;
    return dx * dx + dz * dz;
}

bool MathUtils::AreRectsIntersecting(const Rect& r1, const Rect& r2) {
    return std::max(r1.yMin(), r2.yMin()) <= std::min(r1.yMax(), r2.yMax()) &&
           std::max(r1.xMin(), r2.xMin()) <= std::min(r1.xMax(), r2.xMax());
}

Vector3 MathUtils::GetRandom2DDirection() {
    const float theta = Random::Range(0.f, 360.f) * kDegToRad;
    const float c = std::cos(theta), s = std::sin(theta);
    return {c - s, s + c, 1};
}
