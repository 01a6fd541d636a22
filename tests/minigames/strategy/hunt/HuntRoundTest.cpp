// The flock over a round: colours in turn, the speed-up, birds leaving the field, the one-player
// turn, and what a new round resets.
#include "HuntTestSupport.h"
#include "platform/system/SharedPreferences.h"

using namespace hunt_test;

TEST(HuntRound, BirdsComeFromThePerimeterInThePlayersColoursInTurn) {
    for (int players : {1, 3}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        SceneHarness h({.numPlayers = players});
        GameHunt& g = StartRound(h, BirdEveryFrame);
        // A bird every frame: the pool's first six in order.
        h.Step(5);
        const int colours = players == 1 ? 6 : players;
        for (size_t i = 0; i < 6; ++i) {
            const Hunt::Bird* b = g.birds[i];
            ASSERT_TRUE(b->IsShown()) << i;
            EXPECT_EQ(b->owner, static_cast<int>(i) % colours) << i;
            EXPECT_EQ(b->object()->GetComponent<SpriteRenderer>()->flipX, b->curVelocity.x < 0) << i;
        }
    }
}

TEST(HuntRound, ThePauseShrinksToNothingAndBirdsGetFasterOverThirtySeconds) {
    SceneHarness h({.numPlayers = 2});
    GameHunt& g = StartRound(h, {});
    EXPECT_NEAR(g.curPauseBtwNewBirds, 0.3f, 0.001f);
    EXPECT_GE(g.NumBirdsShown(), 1) << "the first bird comes in the first running frame";
    h.StepSeconds(30);
    ASSERT_EQ(g.GetGameState(), RUNNING);
    EXPECT_FLOAT_EQ(g.curPauseBtwNewBirds, 0);
    EXPECT_NEAR(g.curNewAvgBirdSpeed, 1.3f, 0.01f);
    // Now a bird comes every frame while the pool has one: it fills up within a few frames.
    h.Step(3);
    EXPECT_EQ(g.NumBirdsShown(), g.maxBirds);
    // Every bird flies near the average speed, within its variation.
    for (const Hunt::Bird* b : g.birds) {
        const float speed = std::sqrt(b->curVelocity.x * b->curVelocity.x + b->curVelocity.y * b->curVelocity.y);
        EXPECT_GE(speed, 1.f * 0.8f);
        EXPECT_LE(speed, 1.31f * 1.2f);
    }
}

TEST(HuntRound, ABirdOutsideTheFieldIsHiddenAndItsSlotUsedAgain) {
    SceneHarness h({.numPlayers = 2});
    GameHunt& g = StartRound(h);
    Hunt::Bird* b = PutBird(g, 0, {g.fieldWidth / 2 - 0.01f, 0.3f}, 1);
    b->curVelocity = {3, 0};
    h.Step(3);
    EXPECT_FALSE(b->IsShown());
    BirdEveryFrame(g);
    h.Step();
    EXPECT_TRUE(b->IsShown()) << "the first hidden bird of the pool is sent next";
}

TEST(HuntRound, AloneTheRoundLastsOneTurnOfTheBarAndEndsOnce) {
    SceneHarness h({.numPlayers = 1});
    GameHunt& g = StartRound(h, [](GameHunt& game) {
        NoBirds(game);
        game.turnDurationLimitSec = 2;
    });
    ASSERT_NE(g.turnProgressBar, nullptr);
    EXPECT_TRUE(g.turnProgressBar->object()->activeSelf());
    const float full = g.turnProgressBarXScaleAtTurnStart;
    int frames = 1;  // the first running frame has run
    h.Step(59);
    frames += 59;
    EXPECT_NEAR(g.turnProgressBar->object()->localScale().x, full / 2, full * 0.03f);
    PutBird(g, 0, {0.3f, 0.3f}, 0);
    TapWorld(h, {0.6f, 0.6f});
    frames += 2;
    while (g.GetGameState() == RUNNING && frames < 200) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(g.GetScores(), (std::vector<int>{3}));
    EXPECT_NEAR(frames, 120, 2) << "two seconds of running frames";
    EXPECT_EQ(g.GetGameState(), ENDED);
    EXPECT_FALSE(g.turnProgressBar->object()->activeSelf());
    h.Step(60);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GameHunt"), 3);
}

TEST(HuntRound, WithSeveralPlayersTheBarStaysHidden) {
    SceneHarness h({.numPlayers = 4});
    GameHunt& g = StartRound(h);
    h.StepSeconds(3);
    EXPECT_FALSE(g.turnProgressBar->object()->activeSelf());
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

