#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/StartupClock.h"

TEST(StartupClock, ProcessAgeFromStatLines) {
    // Fields after the command name: state, then 18 more up to the start time (field 22).
    auto line = [](const std::string& comm, const std::string& start) {
        return "1234 (" + comm + ") S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 " + start + " 99 100";
    };
    struct Case {
        std::string stat;
        double sinceBoot;
        std::optional<double> age;
    };
    const Case cases[] = {
        {line("vornask", "1000"), 12.5, 2.5},
        {line("a) b (c", "1000"), 12.5, 2.5},  // the name itself holds parentheses and spaces
        {line("vornask", "1250"), 12.5, 0.0},
        {line("vornask", "1300"), 12.5, std::nullopt},  // started after "now": a clock mix-up
        {line("vornask", "12x"), 12.5, std::nullopt},
        {"1234 (vornask) S 1 2 3", 12.5, std::nullopt},
        {"garbage", 12.5, std::nullopt},
        {line("vornask", "1000"), 1e6, std::nullopt},  // older than an hour: not this start-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        const auto age = StartupClock::ProcessAge(c.stat, c.sinceBoot, 100);
        ASSERT_EQ(age.has_value(), c.age.has_value());
        if (age) {
            EXPECT_NEAR(*age, *c.age, 1e-9);
        }
    }
}

TEST(StartupClock, CountsFromTheProcessStartOnLinux) {
    const StartupClock clock;
    EXPECT_TRUE(clock.countsFromProcessStart());
    EXPECT_GE(clock.SecondsSinceStart(), 0);
    EXPECT_LT(clock.SecondsSinceStart(), 3600);
}
