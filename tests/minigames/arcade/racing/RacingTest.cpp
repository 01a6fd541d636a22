#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameRacing.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "support/SceneHarness.h"

namespace {
int CountStartingWith(const std::vector<std::string>& v, const std::string& prefix) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

void TapPedal(SceneHarness& h, const GameRacing& g, int player, int times = 1) {
    for (int i = 0; i < times; ++i) h.TapWorld(g.GetGasPedal(player)->object()->position(), 10 + player);
}

GameRacing& Start(SceneHarness& h) {
    h.Load("GameRacing");
    auto& g = h.Controller<GameRacing>();
    EXPECT_TRUE(h.Press("ButtonStart"));
    return g;
}
} // namespace

// One pedal and one lane per player, the pedals on the sides of the table of positions (left for
// negative x), all of them on screen; the cars at the start, each in its own lane on the road.
TEST(Racing, EveryPlayerHasAPedalOnTheirSideAndALaneOfTheirOwn) {
    const std::vector<std::vector<int>> sides{{1}, {-1, 1}, {-1, 1, 1}, {-1, 1, -1, 1}, {-1, 1, -1, 1, 1},
                                              {-1, 1, -1, 1, 1, -1}};
    for (int players = 1; players <= 6; ++players) {
        SCOPED_TRACE(players);
        SceneHarness h({.numPlayers = players, .screenSize = {720, 1280}});
        h.Load("GameRacing");
        auto& g = h.Controller<GameRacing>();
        EXPECT_TRUE(h.Errors().empty());
        float lastCarX = -1e9f;
        for (int p = 0; p < players; ++p) {
            const Vector3 pedal = g.GetGasPedal(p)->object()->position();
            EXPECT_EQ(pedal.x > 0 ? 1 : -1, sides[static_cast<size_t>(players - 1)][static_cast<size_t>(p)]);
            const Vector2 screen = h.WorldToScreen(pedal);
            EXPECT_TRUE(screen.x > 0 && screen.x < 720 && screen.y > 0 && screen.y < 1280);
            const Vector3 car = g.GetCar(p)->object()->position();
            EXPECT_FLOAT_EQ(car.y, g.startY);
            EXPECT_GT(car.x, lastCarX);
            EXPECT_LT(std::abs(car.x), g.roadWidth / 2);
            lastCarX = car.x;
        }
        EXPECT_EQ(g.GetGasPedal(players), nullptr);
    }
}

// A tap moves the owner's car one step; the score is the truncated percent, its sound plays once
// per tenth of the track; the tap that reaches the finish ends the round at 100 with the horn.
TEST(Racing, EachTapIsAStepAndEveryTenthOfTheTrackSoundsOnce) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 5});
    auto& g = Start(h);
    h.ClearSounds();
    for (int tap = 1; tap <= 299; ++tap) {
        TapPedal(h, g, 1);
        ASSERT_EQ(g.GetScores()[1], tap / 3) << tap;
        ASSERT_EQ(CountStartingWith(h.Sounds(), "success_p2"), tap / 30) << tap;
    }
    EXPECT_NEAR(g.GetCar(1)->object()->position().y, g.startY + 2.99f, 1e-4f);
    EXPECT_FLOAT_EQ(g.GetCar(0)->object()->position().y, g.startY);
    EXPECT_EQ(g.GetScores()[0], 0);
    h.TapWorld({0, 0, 0});  // the road is no pedal
    EXPECT_EQ(g.GetNumTaps(0) + g.GetNumTaps(1), 299);
    EXPECT_EQ(g.GetGameState(), RUNNING);
    TapPedal(h, g, 1);
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 100}));
    EXPECT_EQ(CountStartingWith(h.Sounds(), "success_p2"), 10);
    EXPECT_EQ(CountStartingWith(h.Sounds(), "racing_horn"), 1);
    EXPECT_FLOAT_EQ(g.GetCar(1)->object()->position().y, g.finishY);
    TapPedal(h, g, 0, 3);  // after the end a pedal does nothing
    EXPECT_EQ(g.GetNumTaps(0), 0);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

// Whole percents can tie for cars a tap apart (136 and 137 taps both show 45): the result goes by
// the taps themselves, and only equal taps share a result.
TEST(Racing, TheRoundIsDecidedOnRealProgressNotOnTheShownPercent) {
    struct Case {
        std::vector<int> taps;
        std::vector<int> leaders;
    };
    const std::vector<Case> cases{{{137, 136}, {0}}, {{136, 137}, {1}}, {{136, 136}, {0, 1}}, {{40, 41, 41}, {1, 2}}};
    for (const Case& c : cases) {
        const int players = static_cast<int>(c.taps.size());
        SceneHarness h({.numPlayers = players, .roundDuration = 0});  // 30 s
        auto& g = Start(h);
        for (int p = 0; p < players; ++p) TapPedal(h, g, p, c.taps[static_cast<size_t>(p)]);
        h.StepSeconds(31);
        ASSERT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(g.GetLeaders(), c.leaders);
        const std::string message = h.TextOf("RoundEndMessage");
        if (static_cast<int>(c.leaders.size()) == players) {
            EXPECT_EQ(message, Localization::Translate("DRAW"));
        } else {
            EXPECT_NE(message, Localization::Translate("DRAW"));
            for (int p = 0; p < players; ++p) {
                const bool leads = std::find(c.leaders.begin(), c.leaders.end(), p) != c.leaders.end();
                EXPECT_EQ(message.find(">" + std::to_string(p + 1) + "<") != std::string::npos, leads) << message;
            }
        }
    }
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = Start(h);
    TapPedal(h, g, 0, 137);
    TapPedal(h, g, 1, 136);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{45, 45}));
}

// Alone: the score falls from 100 by a point a second; the finish keeps what is left (and the best
// score); with no taps the round ends at 0 after 100 s.
TEST(Racing, AloneThePointsRunDownAndTheFinishKeepsWhatIsLeft) {
    {
        SceneHarness h({.numPlayers = 1});
        auto& g = Start(h);
        EXPECT_EQ(g.GetScores(), std::vector<int>{100});
        h.StepSeconds(10.5f);
        EXPECT_EQ(g.GetScores(), std::vector<int>{90});
        TapPedal(h, g, 0, 300);  // 10 s of taps
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(g.GetScores(), std::vector<int>{80});
        EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameRacing"), 80);
        h.StepSeconds(5);
        EXPECT_EQ(g.GetScores(), std::vector<int>{80});
    }
    {
        SceneHarness h({.numPlayers = 1});
        auto& g = Start(h);
        h.StepSeconds(99.9f);
        EXPECT_EQ(g.GetGameState(), RUNNING);
        EXPECT_EQ(g.GetScores(), std::vector<int>{1});
        h.StepSeconds(0.2f);
        EXPECT_EQ(g.GetGameState(), ENDED);
        EXPECT_EQ(g.GetScores(), std::vector<int>{0});
        EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    }
}
