// Kicks and goals: who becomes the last kicker, who scores on which gate, and the one-player game.
#include "FootballTestSupport.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"

using namespace football_test;

namespace {
// From just inside seat `seat`'s gate's area, straight at the gate.
void ShootAtGate(GameFootball& g, int seat) {
    const Vector3 gate = PosOf(g.gates[static_cast<size_t>(seat)]);
    const Vector2 from{gate.x * 0.6f, gate.y * 0.6f};
    const float len = Speed({gate.x - from.x, gate.y - from.y});
    Throw(g, from, {(gate.x - from.x) / len * 2, (gate.y - from.y) / len * 2});
}

// Steps until the ball flies away from the gate it was shot at.
bool Rebounded(SceneHarness& h, GameFootball& g, int seat) {
    const Vector3 gate = PosOf(g.gates[static_cast<size_t>(seat)]);
    return StepUntil(h, [&] {
        const Vector2 v = BallBody(g).velocity();
        return v.x * gate.x + v.y * gate.y < 0;
    }, 120);
}

// The ball flies from the centre into seat `seat`'s reflector at `at` and comes off it.
void Kick(SceneHarness& h, GameFootball& g, int seat, Vector2 at) {
    PutReflector(h, g, seat, at);
    const float len = Speed(at);
    Throw(g, {at.x * 0.3f, at.y * 0.3f}, {at.x / len * 2, at.y / len * 2});
    ASSERT_TRUE(StepUntil(h, [&] { return g.lastPlayerKickingBall == seat; }, 60));
}

// A point well inside seat `seat`'s area, on the way from the centre to its gate.
Vector2 InFrontOfGate(const GameFootball& g, int seat) {
    const Vector3 gate = PosOf(g.gates[static_cast<size_t>(seat)]);
    return {gate.x * 0.7f, gate.y * 0.7f};
}
} // namespace

TEST(FootballScoring, TheLastKickerScoresOnEveryForeignGateTheBallHits) {
    struct Case {
        const char* name;
        int players;
        int kicker;  // -1: nobody touched the ball
        std::vector<int> gatesHit;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {"nobody kicked yet", 2, -1, {1, 0}, {0, 0}},
        {"own gate only bounces", 2, 0, {0}, {0, 0}},
        {"foreign gate", 2, 0, {1}, {1, 0}},
        {"two foreign gates in a row score twice", 4, 2, {0, 1}, {0, 0, 2, 0}},
        {"own gate between foreign ones", 6, 4, {5, 4, 0}, {0, 0, 0, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = c.players});
        GameFootball& g = StartRound(h);
        if (c.kicker >= 0) Kick(h, g, c.kicker, InFrontOfGate(g, c.kicker));
        for (int gate : c.gatesHit) {
            ShootAtGate(g, gate);
            ASSERT_TRUE(Rebounded(h, g, gate)) << "gate " << gate;
        }
        EXPECT_EQ(g.GetScores(), c.scores);
        EXPECT_EQ(g.lastPlayerKickingBall, c.kicker);
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}

TEST(FootballScoring, TheBallTakesTheColourOfItsLastKicker) {
    SceneHarness h({.numPlayers = 3});
    GameFootball& g = StartRound(h);
    const auto colorOfBall = [&] { return g.ball->object()->GetComponent<SpriteRenderer>()->color; };
    const Color neutral = colorOfBall();
    Kick(h, g, 1, InFrontOfGate(g, 1));
    EXPECT_EQ(colorOfBall().r, PlayersColors::GetColorOfPlayer(1).r);
    EXPECT_EQ(colorOfBall().b, PlayersColors::GetColorOfPlayer(1).b);
    Kick(h, g, 0, InFrontOfGate(g, 0));
    EXPECT_EQ(colorOfBall().g, PlayersColors::GetColorOfPlayer(0).g);
    // The next round starts with a fresh ball in the middle, kicked by nobody, and no reflector shown.
    // An unlimited round: end it through the winning score.
    g.scoreForVictoryWithoutTimer = 1;
    ShootAtGate(g, 2);
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 120));
    EXPECT_EQ(g.GetScores()[0], 1);
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_EQ(g.GetGameState(), STARTING);
    EXPECT_EQ(g.lastPlayerKickingBall, -1);
    EXPECT_NEAR(PosOf(g.ball).x, 0, 1e-4f);
    EXPECT_EQ(colorOfBall().r, neutral.r);
    for (const Collider2D* r : g.reflectors) EXPECT_FALSE(Shown(r));
}

TEST(FootballScoring, AloneTheTopGateScoresAfterAKickAndTheOwnGateEndsTheRound) {
    SceneHarness h({.numPlayers = 1});
    GameFootball& g = StartRound(h);
    ASSERT_EQ(g.gates.size(), 2u);
    ASSERT_EQ(g.reflectors.size(), 2u);
    // Not kicked yet: the target only bounces it.
    ShootAtGate(g, 1);
    ASSERT_TRUE(Rebounded(h, g, 1));
    EXPECT_EQ(g.GetScores()[0], 0);
    Kick(h, g, 0, {0.6f, -0.5f});  // beside the way to the own gate
    for (int shot = 0; shot < 3; ++shot) {
        ShootAtGate(g, 1);
        ASSERT_TRUE(Rebounded(h, g, 1));
    }
    EXPECT_EQ(g.GetScores()[0], 3);
    EXPECT_FALSE(Shown(g.reflectors[1]));
    ShootAtGate(g, 0);
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60));
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameFootball", 0), 3);
    // Frozen where it stopped; later contacts and touches change nothing.
    EXPECT_EQ(Speed(BallBody(g).velocity()), 0.f);
    ShootAtGate(g, 1);
    h.Step(30);
    TouchWorld(h, {0, -0.5f});
    EXPECT_EQ(g.GetScores()[0], 3);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST(FootballScoring, AloneTheOwnGateEndsTheRoundEvenIfThePlayerNeverTouchedTheBall) {
    SceneHarness h({.numPlayers = 1});
    GameFootball& g = StartRound(h);
    ShootAtGate(g, 0);
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60));
    EXPECT_EQ(g.GetScores()[0], 0);
    EXPECT_TRUE(h.Find("RoundEndDialog")->activeSelf());
}
