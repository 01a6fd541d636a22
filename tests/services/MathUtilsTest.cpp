/*
 * Checks the numeric helpers: weighted choice, normalizing, random subsets, six-bit rotation,
 * rectangle overlap, vector helpers and range search. Most tests run a table of inputs through one
 * function. Where random draws are involved, the generator is seeded and the expectations hold for
 * whatever is drawn, so they do not depend on a particular sequence.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ServicesTest.h"
#include "platform/core/Random.h"
#include "services/MathUtils.h"

using MathUtilsTest = ServicesTest;

TEST_F(MathUtilsTest, WeightedChoiceWalksTheWeightsWithTheDraw) {
    const struct {
        std::vector<float> weights;
        float r;
        int expected;
    } cases[] = {
        {{0.2f, 0.3f, 0.5f}, 0.1f, 0}, {{0.2f, 0.3f, 0.5f}, 0.45f, 1}, {{0.2f, 0.3f, 0.5f}, 0.9f, 2},
        {{0.2f, 0.3f}, 0.7f, -1},      {{0.5f, 0.5f}, 1.0f, -1},       {{0.f, 1.f}, 0.f, 1},
        {{}, 0.5f, -1},
    };
    // The choice is the first index whose running sum exceeds r. For 0.45 the sums are 0.2 and
    // then 0.5, giving index 1. A draw equal to the total, or past it as with 0.7 against 0.5,
    // gives -1, and a zero weight is passed over even at r = 0.
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::GetRandomIntFromDistribution(c.weights, c.r), c.expected) << "r=" << c.r;

    Random::Seed(7);
    const std::vector<float> onlyLast{0, 0, 1.5f};
    // Only index 2 has any weight, so each draw must land there; the weights need not add up to 1.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(MathUtils::GetRandomIntFromDistribution(onlyLast), 2);
}

TEST_F(MathUtilsTest, NormalizingDividesBySumUnlessItIsZeroOrOne) {
    const struct {
        std::vector<float> in, out;
    } cases[] = {
        {{1, 1, 2}, {0.25f, 0.25f, 0.5f}},
        {{0, 0}, {0, 0}},
        {{0.25f, 0.75f}, {0.25f, 0.75f}},
        {{2}, {1}},
    };
    // Taken by value because the function changes its argument in place. The expected fractions
    // are exact in binary, so comparing with == is sound; a sum of zero leaves the list as it was
    // instead of dividing by it.
    for (auto c : cases) {
        MathUtils::NormalizeProbabilities(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST_F(MathUtilsTest, IntegerSubsetsAreDistinctAllowedAndNeverHang) {
    Random::Seed(3);
    for (int round = 0; round < 20; ++round) {
        const auto subset = MathUtils::GetRandomSubsetFromNOfSize(10, 5, [](int v) { return v % 2 == 0; });
        // Exactly five values below 10 are even, so a subset of five must contain them all, in
        // whatever order they are drawn.
        EXPECT_EQ(std::set<int>(subset.begin(), subset.end()), (std::set<int>{0, 2, 4, 6, 8}));
    }
    const auto all = MathUtils::GetRandomSubsetFromNOfSize(4, 4);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3}));
    // Asking for all n values is still a valid request and logs no error.
    EXPECT_FALSE(HasError("subsetSize"));

    // More asked for than exists or is allowed: an error line, the places that cannot be filled stay -1.
    const auto tooMany = MathUtils::GetRandomSubsetFromNOfSize(2, 3);
    EXPECT_EQ(std::count(tooMany.begin(), tooMany.end(), -1), 1);
    EXPECT_TRUE(HasError("subsetSize: 3 cannot be greater than n: 2"));
    const auto tooFewAllowed = MathUtils::GetRandomSubsetFromNOfSize(5, 3, [](int v) { return v == 4; });
    // The values found come first and the unfilled places follow.
    EXPECT_EQ(tooFewAllowed, (std::vector<int>{4, -1, -1}));
    EXPECT_TRUE(HasError("only 1 values of [0, 5) are allowed"));
}

TEST_F(MathUtilsTest, SixBitRotation) {
    const struct {
        unsigned in;
        int shift;
        unsigned out;
    } cases[] = {
        {0b100001, 1, 0b000011}, {0b100001, 7, 0b000011}, {0b11000001, 0, 0b000001},
        {0b000001, 5, 0b100000}, {0b101100, 3, 0b100101}, {0b111111, 4, 0b111111},
    };
    // Bits leaving position 5 return at position 0: 100001 by 1 becomes 000011. A shift of 7
    // counts as 7 - 6 = 1, and bits above the sixth are dropped even when the shift is 0.
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::RotateBitset6Left(static_cast<uint8_t>(c.in), c.shift), c.out) << c.in << " by " << c.shift;
    // A negative shift logs an error and returns the low six bits unrotated.
    EXPECT_EQ(MathUtils::RotateBitset6Left(0b11000011, -2), 0b000011);
    EXPECT_TRUE(HasError("shift must be >= 0! current value: -2"));
}

TEST_F(MathUtilsTest, RectanglesThatTouchIntersect) {
    const struct {
        Rect a, b;
        bool expected;
    } cases[] = {
        {{0, 0, 1, 1}, {1, 0, 1, 1}, true},      // shared edge
        {{0, 0, 1, 1}, {1, 1, 2, 2}, true},      // shared corner
        {{0, 0, 2, 2}, {0.5f, 0.5f, 1, 1}, true}, // one inside the other
        {{0, 0, 1, 1}, {1.01f, 0, 1, 1}, false},
        {{0, 0, 1, 1}, {0, -2, 1, 1.5f}, false},
    };
    // The last two numbers of a rectangle are its size, so the final case spans y from -2 to -0.5
    // and misses the first by 0.5. Both argument orders must agree.
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::AreRectsIntersecting(c.a, c.b), c.expected);
        EXPECT_EQ(MathUtils::AreRectsIntersecting(c.b, c.a), c.expected);
    }
}

TEST_F(MathUtilsTest, SmallVectorHelpers) {
    // Only x and z count: 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(MathUtils::DistanceSqIgnoreY({1, 100, 2}, {4, -5, 6}), 25);

    Random::Seed(11);
    for (int i = 0; i < 100; ++i) {
        const Vector3 d = MathUtils::GetRandom2DDirection();
        EXPECT_FLOAT_EQ(d.z, 1);
        // The x and y part has length sqrt(2), not 1, so callers that need a unit vector must
        // normalize it.
        EXPECT_NEAR(d.xy().Magnitude(), std::sqrt(2.f), 1e-5f);
    }

    const auto bytes = MathUtils::GetRandomByteArray(200, 3);
    ASSERT_EQ(bytes.size(), 200u);
    // The upper bound 3 is exclusive. With 200 bytes, missing one of the three values by chance is
    // practically impossible.
    EXPECT_EQ(std::set<uint8_t>(bytes.begin(), bytes.end()), (std::set<uint8_t>{0, 1, 2}));
}

TEST_F(MathUtilsTest, RangeSearchLooksOnlyInsideTheHalfOpenRange) {
    const std::vector<int> values{5, 7, 9, 7};
    const struct {
        int value, begin, end;
        bool expected;
    } cases[] = {
        {7, 1, 2, true}, {9, 0, 2, false}, {7, 2, 3, false}, {7, 2, 4, true}, {5, 0, 0, false},
    };
    // 7 sits at indices 1 and 3, so [2, 3) misses it and [2, 4) finds it. 9 at index 2 lies just
    // outside [0, 2), and [0, 0) is empty.
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::ArrayContainsValueInRange<int>(values, c.value, c.begin, c.end), c.expected);
    // Bounds outside the array are tolerated with a warning, and the existing elements are still
    // searched.
    EXPECT_TRUE(MathUtils::ArrayContainsValueInRange<int>(values, 5, -3, 10));
    EXPECT_TRUE(Log::Contains("reaches past an array of 4", LogLevel::Warning));
}
