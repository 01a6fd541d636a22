#pragma once
// Small numeric helpers of the minigames: weighted and subset draws, bit rotation, distances and
// rectangles. Random numbers come from the program's one generator (Random).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Log.h"

class MathUtils {
public:
    using IsValueAllowed = std::function<bool(int)>;

    // Divides every entry by the sum; a sum of exactly 0 or 1 leaves the weights as they are.
    static void NormalizeProbabilities(std::span<float> probabilities);
    // An index drawn with the given weights, or -1 when a draw in [0, 1] is more than they add up to.
    static int GetRandomIntFromDistribution(std::span<const float> density);
    // The same choice for a given draw r (kept separate so the rule can be checked without chance).
    static int GetRandomIntFromDistribution(std::span<const float> density, float r);
    // `subsetSize` distinct values of [0, n) that the predicate (if any) allows, in draw order. When
    // fewer values are allowed than asked for, an error line is logged and the places that cannot be
    // filled stay -1, instead of drawing for ever.
    static std::vector<int> GetRandomSubsetFromNOfSize(int n, int subsetSize, const IsValueAllowed& isValueAllowed = {});
    static std::vector<uint8_t> GetRandomByteArray(int size, uint8_t maxValue);
    // The low six bits rotated left; bits 6 and 7 are dropped. A negative shift logs an error and
    // rotates nothing.
    static uint8_t RotateBitset6Left(uint8_t bitset6, int shift);
    static float DistanceSqIgnoreY(Vector3 p1, Vector3 p2);
    // Overlap of two rectangles; sharing an edge or a corner counts.
    static bool AreRectsIntersecting(const Rect& r1, const Rect& r2);
    // (1, 1, 1) turned about z by a random angle: the x-y part has length sqrt(2), not 1.
    static Vector3 GetRandom2DDirection();

    template <class T>
    static void PopulateArray(std::span<T> array, const T& value) {
        for (T& e : array) e = value;
    }

    // Whether an element at an index in [beginIndex, endIndex) equals `value`; a range reaching past
    // the array is cut to it with a warning.
    template <class T>
    static bool ArrayContainsValueInRange(std::span<const T> array, const T& value, int beginIndex, int endIndex) {
        const int size = static_cast<int>(array.size());
        if (beginIndex < 0 || endIndex > size) {
            Log::Warning("ArrayContainsValueInRange: range [" + std::to_string(beginIndex) + ", " +
                         std::to_string(endIndex) + ") reaches past an array of " + std::to_string(size));
            beginIndex = beginIndex < 0 ? 0 : beginIndex;
            endIndex = endIndex > size ? size : endIndex;
        }
        for (int i = beginIndex; i < endIndex; ++i)
            if (array[static_cast<size_t>(i)] == value) return true;
        return false;
    }
};
