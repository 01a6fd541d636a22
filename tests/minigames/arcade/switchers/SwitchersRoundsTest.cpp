// Deaths, the end of a round and whole rounds played through the switch buttons.
#include "SwitchersTestSupport.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"

using namespace switchers_test;

namespace {
bool Alive(const GameSwitchers& g, int p) { return g.switchers[static_cast<size_t>(p)] != nullptr; }
bool ButtonShown(const GameSwitchers& g, int p) {
    return g.switchButtons[static_cast<size_t>(p)]->object()->activeSelf();
}
// Puts obstacle i of a ring onto player p's switcher.
void OntoSwitcher(const GameSwitchers& g, const std::vector<Collider2D*>& ring, int i, int p) {
    const Collider2D* s = LiveSwitcher(g, p);
    MoveTo(ring[static_cast<size_t>(i)], X(s), Y(s));
}
} // namespace

TEST(SwitchersRounds, ADeadSwitchersPlayerKeepsTheirPointsLosesTheButtonAndTheirTapsDoNothing) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h, StillObstacles);
    ASSERT_TRUE(AllLanded(h, g));
    // A ceiling spike passes player 1 first (from the left, so not player 2): a point to keep.
    const Collider2D* passing = g.obstaclesAbove[1];
    MoveTo(passing, X(LiveSwitcher(g, 0)) - 0.05f, 5);
    h.Step();
    MoveTo(passing, X(LiveSwitcher(g, 0)) + 0.05f, 5);
    h.Step();
    ASSERT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
    h.ClearSounds();
    // From the far left, so it passes nobody on its way: any ring's spike kills on either side.
    OntoSwitcher(g, g.obstaclesAbove, 2, 0);
    ASSERT_TRUE(StepUntil(h, [&] { return !Alive(g, 0); }, 3));
    EXPECT_EQ(Count(h.Sounds(), "switchers_death"), 1);
    EXPECT_FALSE(ButtonShown(g, 0));
    EXPECT_TRUE(ButtonShown(g, 1));
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));

    h.ClearSounds();
    h.TapWorld(g.switchButtons[0]->object()->position());
    h.Step();
    EXPECT_EQ(Count(h.Sounds(), "switchers_switch"), 0);
}

TEST(SwitchersRounds, ContactsWithBothRingsInOneStepKillOnceAndEndTheRoundOnce) {
    // The last two switchers, each touched by a floor and a ceiling obstacle in the same step.
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});
    auto& g = StartRound(h, StillObstacles);
    ASSERT_TRUE(AllLanded(h, g));
    h.ClearSounds();
    for (int p = 0; p < 2; ++p) {
        OntoSwitcher(g, g.obstaclesBelow, 3 + p, p);
        OntoSwitcher(g, g.obstaclesAbove, 3 + p, p);
    }
    h.Step(3);
    EXPECT_FALSE(Alive(g, 0));
    EXPECT_FALSE(Alive(g, 1));
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(Count(h.Sounds(), "switchers_death"), 2);
    EXPECT_EQ(Count(h.Sounds(), "round_end"), 1);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_TRUE(h.Find("RoundEndDialog")->activeSelf());
    // Everything stops where it is, and stays.
    for (const auto* ring : {&g.obstaclesBelow, &g.obstaclesAbove})
        for (const Collider2D* o : *ring) EXPECT_EQ(Body(o).velocity().x, 0.f);
    const std::vector<int> scores = g.GetScores();
    h.StepSeconds(1);
    EXPECT_EQ(g.GetScores(), scores);
}

TEST(SwitchersRounds, OnePlayerSwitchesPastAFewSpikesThenDiesAndSetsABestScore) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    auto& g = StartRound(h);
    // A simple player: switches sides when the next floor spike comes close while on the floor, or
    // the next ceiling spike while on the ceiling, until four points are in.
    for (int frame = 0; frame < 60 * 40 && g.GetGameState() == RUNNING; ++frame) {
        const Collider2D* s = g.switchers[0];
        bool danger = false;
        if (s && g.GetScores()[0] < 4) {
            const auto& ring = g.isSwitcherOnGround[0] ? g.obstaclesBelow : g.obstaclesAbove;
            const float dir = g.isSwitcherOnGround[0] ? -1.f : 1.f;
            for (const Collider2D* o : ring) {
                const float ahead = -dir * (X(o) - X(s));  // how far before reaching the switcher
                danger = danger || (ahead > 0 && ahead < 0.45f);
            }
            danger = danger && (g.isSwitcherOnGround[0] || g.isSwitcherOnCeiling[0]);
        }
        if (danger) FingerOnButton(h, g, 0); else h.Step();
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(Alive(g, 0));
    const int score = g.GetScores()[0];
    EXPECT_GE(score, 4);
    EXPECT_GE(Count(h.Sounds(), "switchers_switch"), 1);
    EXPECT_EQ(Count(h.Sounds(), "switchers_death"), 1);
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                               std::to_string(score)));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameSwitchers", 0), score);

    // The next round clears the rings and brings the switcher back, hanging in the middle.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_TRUE(g.obstaclesBelow.empty());
    EXPECT_TRUE(g.obstaclesAbove.empty());
    ASSERT_TRUE(Alive(g, 0));
    EXPECT_TRUE(ButtonShown(g, 0));
    EXPECT_EQ(Y(LiveSwitcher(g, 0)), 0.f);
    h.StepSeconds(1);
    EXPECT_EQ(Y(LiveSwitcher(g, 0)), 0.f);
}
