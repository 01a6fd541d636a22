/*
 * Checks the running mean that smooths accelerometer readings, over at most the last fifteen.
 * Readings are kept between calls, so the tests reset them to start from nothing.
 */
#include <limits>

#include "ServicesTest.h"
#include "platform/core/Input.h"
#include "services/AccelerometerUtils.h"

class AccelerometerUtilsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AccelerometerUtils::Reset();
    }
};

TEST_F(AccelerometerUtilsTest, MeanOfTheLastFifteenReadings) {
    Input input;
    input.SetAcceleration({0.5f, -1, 2});
    EXPECT_EQ(AccelerometerUtils::GetSmoothedAcceleration(input), Vector3(0.5f, -1, 2));

    AccelerometerUtils::Reset();
    const struct {
        int calls;
        // After 20 calls the window holds 6 to 20, whose mean is 13; after 45 it holds 31 to 45,
        // giving 38.
        float mean;  // of the readings 1, 2, ..., calls, as far back as 15
    } cases[] = {{1, 1}, {2, 1.5f}, {15, 8}, {16, 9}, {20, 13}, {45, 38}};
    // Carries on across the cases, so they sample one unbroken series.
    int call = 0;
    for (const auto& c : cases) {
        Vector3 last;
        while (call < c.calls) {
            ++call;
            last = AccelerometerUtils::GetSmoothedAcceleration(Vector3(float(call), -float(call), 0));
        }
        EXPECT_NEAR(last.x, c.mean, 1e-4f) << "after " << c.calls;
        EXPECT_NEAR(last.y, -c.mean, 1e-4f) << "after " << c.calls;
    }
}

TEST_F(AccelerometerUtilsTest, ANonFiniteReadingIsIgnored) {
    AccelerometerUtils::GetSmoothedAcceleration(Vector3(1, 1, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(AccelerometerUtils::GetSmoothedAcceleration(Vector3(nan, 0, 0)), Vector3(1, 1, 1));
    // The mean of 1 and 3 is 2, so the whole NaN reading was dropped, including its finite zeros.
    EXPECT_EQ(AccelerometerUtils::GetSmoothedAcceleration(Vector3(3, 3, 3)), Vector3(2, 2, 2));
    EXPECT_TRUE(Log::Contains("not a finite number", LogLevel::Warning));
}
