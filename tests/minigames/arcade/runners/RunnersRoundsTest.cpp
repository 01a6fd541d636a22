// Deaths and whole rounds, played through the jump buttons.
#include "RunnersTestSupport.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayersColors.h"

using namespace runners_test;

namespace {
bool Alive(const GameRunners& g, int p) { return g.runners[static_cast<size_t>(p)] != nullptr; }
bool ButtonShown(const GameRunners& g, int p) { return g.jumpButtons[static_cast<size_t>(p)]->object()->activeSelf(); }
} // namespace

TEST(RunnersRounds, ADeadRunnersPlayerKeepsTheirPointsButGetsNoMoreAndLosesTheButton) {
    SceneHarness h({.numPlayers = 2});
    auto& g = StartRound(h, Hover);
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetScores()[0] == 1; }));
    ASSERT_EQ(g.GetScores(), (std::vector<int>{1, 1}));

    // The obstacle that has just passed is brought back into player 1's runner: no crossing, no point.
    h.ClearSounds();
    HitRunner(h, g, 0, 0);
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"runners_death"});
    EXPECT_FALSE(ButtonShown(g, 0));
    EXPECT_TRUE(ButtonShown(g, 1));
    EXPECT_EQ(g.GetGameState(), RUNNING);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1}));

    // Where the button was, a tap does nothing.
    h.ClearSounds();
    h.TapWorld(g.jumpButtons[0]->object()->position());
    EXPECT_TRUE(h.Sounds().empty());
    EXPECT_EQ(Body(LiveRunner(g, 1)).velocity().y, 0.f);

    ASSERT_TRUE(StepUntil(h, [&] { return g.GetScores()[1] == 2; }));
    h.Step(60);
    EXPECT_EQ(g.GetScores()[0], 1);
}

TEST(RunnersRounds, TheRoundEndsTheMomentTheLastRunnerDiesEvenWithTimeLeft) {
    SceneHarness h({.numPlayers = 2, .roundDuration = 0});  // 30 s
    auto& g = StartRound(h, Hover);
    const float startedAt = h.engine().time().time;
    h.StepSeconds(1);
    HitRunner(h, g, 1, 6);
    EXPECT_EQ(g.GetGameState(), RUNNING);
    const Collider2D* last = LiveRunner(g, 0);
    MoveTo(g.obstacles[7], X(last), Y(last) - 0.1f);
    ASSERT_TRUE(StepUntil(h, [&] { return !Alive(g, 0); }, 5));
    EXPECT_EQ(g.GetGameState(), ENDED);  // in the very frame of the contact
    EXPECT_LT(h.engine().time().time - startedAt, 2.f);
    EXPECT_TRUE(h.Find("RoundEndDialog")->activeSelf());
    // What is left stays on screen, still.
    ASSERT_EQ(g.obstacles.size(), static_cast<size_t>(GameRunners::MAX_OBSTACLES));
    for (const Collider2D* o : g.obstacles) EXPECT_EQ(Body(o).velocity().x, 0.f);
}

TEST(RunnersRounds, OnePlayerJumpsAFewObstaclesThenDiesAndSetsABestScore) {
    SceneHarness h({.numPlayers = 1, .seed = 11});
    auto& g = StartRound(h);
    JumpingPlayers player(h, g, {4});
    for (int frame = 0; frame < 60 * 30 && g.GetGameState() == RUNNING; ++frame) player.Frame();
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(Alive(g, 0));
    EXPECT_FALSE(ButtonShown(g, 0));
    const int score = g.GetScores()[0];
    EXPECT_GE(score, 4);
    EXPECT_LE(score, 5);  // an obstacle close behind may still pass under the last jump
    const auto sounds = h.Sounds();
    // Landed at the start and after every jump from the ground.
    EXPECT_GE(Count(sounds, "runners_jump"), 2);
    EXPECT_EQ(Count(sounds, "runners_landing"), Count(sounds, "runners_jump") + 1);
    EXPECT_EQ(Count(sounds, "runners_death"), 1);
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("NEW_HIGHSCORE"), "$HIGHSCORE",
                                               std::to_string(score)));
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameRunners", 0), score);
}

TEST(RunnersRounds, SixPlayersDropOutOneByOneAndTheLastStandingWins) {
    SceneHarness h({.numPlayers = 6, .seed = 4});
    auto& g = StartRound(h);
    // Each player plays on until a score of 2p + 1: the later they stop, the longer they last.
    JumpingPlayers players(h, g, {1, 3, 5, 7, 9, 11});
    std::vector<int> deathOrder, scoreAtDeath(6, -1);
    for (int frame = 0; frame < 60 * 60 && g.GetGameState() == RUNNING; ++frame) {
        players.Frame();
        for (int p = 0; p < 6; ++p) {
            if (Alive(g, p) || scoreAtDeath[static_cast<size_t>(p)] >= 0) continue;
            deathOrder.push_back(p);
            scoreAtDeath[static_cast<size_t>(p)] = g.GetScores()[static_cast<size_t>(p)];
            EXPECT_FALSE(ButtonShown(g, p));
            if (p < 5) {
                EXPECT_EQ(g.GetGameState(), RUNNING) << p;
            }
        }
    }
    ASSERT_EQ(g.GetGameState(), ENDED);
    EXPECT_EQ(deathOrder, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(g.GetScores(), scoreAtDeath);  // the dead scored no more
    for (int p = 0; p < 6; ++p) {
        EXPECT_GE(scoreAtDeath[static_cast<size_t>(p)], 2 * p + 1) << p;
        EXPECT_LE(scoreAtDeath[static_cast<size_t>(p)], 2 * p + 2) << p;
    }
    EXPECT_EQ(h.TextOf("RoundEndMessage"),
              Localization::ReplacePlaceholder(Localization::Translate("VICTORY_1_PLAYER"), "$PLAYER_NUMBER",
                                               PlayersColors::GetPlayerNumberPlus1AsColoredString(5)));

    // The next round clears the field and brings everyone back, frozen until it starts.
    ASSERT_TRUE(h.Press("ButtonRestart"));
    EXPECT_TRUE(g.obstacles.empty());
    EXPECT_EQ(g.GetScores(), std::vector<int>(6, 0));
    for (int p = 0; p < 6; ++p) {
        ASSERT_TRUE(Alive(g, p));
        EXPECT_TRUE(ButtonShown(g, p));
        EXPECT_EQ(Y(LiveRunner(g, p)), 0.f);
    }
    EXPECT_EQ(h.scene().FindComponents<Collider2D>(false).size(), 1 + 6 + 6u);  // ground, runners, buttons
}

// A person reads the instructions before pressing start: the runners, frozen meanwhile, must still
// fall and land when it comes, and an idle player's runner runs into the first obstacle.
TEST(RunnersRounds, StartPressedAfterAPauseStillDropsTheRunnersAndAnIdleRoundEndsByDeath) {
    struct Case {
        int players;
        float waitSec;
    };
    for (const Case c : {Case{1, 2}, Case{1, 5}, Case{6, 2}}) {
        SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.waitSec) + " s");
        SceneHarness h({.numPlayers = c.players, .startWaitSec = c.waitSec});
        auto& g = StartRound(h);
        ASSERT_TRUE(StepUntil(h, [&] { return Count(h.Sounds(), "runners_landing") >= c.players; }, 120));
        for (int p = 0; p < c.players; ++p) {
            EXPECT_TRUE(g.isRunnerOnGround[static_cast<size_t>(p)]) << p;
            EXPECT_NEAR(Y(LiveRunner(g, p)), RestingY(g, LiveRunner(g, p)), 0.02f) << p;
        }
        ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60 * 20));
        EXPECT_EQ(Count(h.Sounds(), "runners_death"), c.players);
        EXPECT_EQ(g.GetScores(), std::vector<int>(static_cast<size_t>(c.players), 0));
    }
}
