// Bullets meeting birds, walls and each other; nothing scores once the round is over.
#include "HuntTestSupport.h"

using namespace hunt_test;

TEST(HuntScoring, ABirdOfTheShootersColourScoresThreeAnyOtherOne) {
    struct Case {
        const char* name;
        int players, shooter, birdOwner;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {"own colour", 2, 0, 0, {3, 0}},
        {"another player's colour", 2, 0, 1, {1, 0}},
        {"top player, own colour", 2, 1, 1, {0, 3}},
        {"alone, a colour nobody plays", 1, 0, 4, {1}},
        {"alone, own colour", 1, 0, 0, {3}},
        {"six players", 6, 4, 2, {0, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h({.numPlayers = c.players});
        GameHunt& g = StartRound(h);
        const Vector2 home = HunterAt(g, c.shooter);
        // The tap inside the shooter's area toward the centre, the bird three quarters of the way.
        const Vector2 tap{home.x * 0.3f + 0.4f, home.y * 0.3f};
        Hunt::Bird* b = PutBird(g, 0, {home.x + (tap.x - home.x) * 0.75f, home.y + (tap.y - home.y) * 0.75f}, c.birdOwner);
        h.ClearSounds();
        TapWorld(h, tap);
        ASSERT_TRUE(g.IsBulletInFlight(c.shooter));
        ASSERT_TRUE(StepUntil(h, [&] { return !g.IsBulletInFlight(c.shooter); }, 5 * 60));
        EXPECT_EQ(g.GetScores(), c.scores);
        EXPECT_FALSE(b->IsShown());
        EXPECT_EQ(Count(h.Sounds(), "hunt_bird_hit"), 1);
    }
}

TEST(HuntScoring, TwoBulletsThatMeetBothVanishWithoutPoints) {
    SceneHarness h({.numPlayers = 2});
    GameHunt& g = StartRound(h);
    // Head on along the middle column, from the bottom and the top hunter.
    const Vector2 bottom = HunterAt(g, 0), top = HunterAt(g, 1);
    TapWorld(h, {bottom.x, -0.2f}, 1);
    TapWorld(h, {top.x, 0.2f}, 2);
    ASSERT_TRUE(g.IsBulletInFlight(0) && g.IsBulletInFlight(1));
    ASSERT_TRUE(StepUntil(h, [&] { return !g.IsBulletInFlight(0) && !g.IsBulletInFlight(1); }, 3 * 60));
    // They met near the middle, far from the walls.
    EXPECT_LT(std::fabs(PosOf(g.bullets[0]).y), 0.5f);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0}));
}

TEST(HuntScoring, ABulletPassingTwoBirdsInOneStepTakesOnlyTheFirst) {
    SceneHarness h({.numPlayers = 2});
    GameHunt& g = StartRound(h);
    const Vector2 home = HunterAt(g, 0);
    // Two birds on top of each other in the bullet's path: one contact hides the bullet.
    Hunt::Bird* a = PutBird(g, 0, {home.x, home.y + 0.5f}, 0);
    Hunt::Bird* b = PutBird(g, 1, {home.x, home.y + 0.5f}, 1);
    TapWorld(h, {home.x, home.y + 0.9f});
    ASSERT_TRUE(StepUntil(h, [&] { return !g.IsBulletInFlight(0); }, 3 * 60));
    EXPECT_EQ(a->IsShown() + b->IsShown(), 1);
    const int score = g.GetScores()[0];
    EXPECT_TRUE(score == 3 || score == 1) << score;
}

TEST(HuntScoring, AfterTheRoundEndsBulletsStopAndContactsScoreNothing) {
    SceneHarness h({.numPlayers = 1});
    GameHunt& g = StartRound(h, [](GameHunt& game) {
        NoBirds(game);
        game.turnDurationLimitSec = 0.3f;
    });
    const Vector2 home = HunterAt(g, 0);
    TapWorld(h, {home.x + 0.8f, home.y});
    ASSERT_TRUE(StepUntil(h, [&] { return g.GetGameState() == ENDED; }, 60));
    const Vector2 v = Body(g.bullets[0]).velocity();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    // A bird put on the stopped bullet: no point, the bird stays.
    Hunt::Bird* b = PutBird(g, 0, {PosOf(g.bullets[0]).x, PosOf(g.bullets[0]).y}, 0);
    h.Step(10);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0}));
    EXPECT_TRUE(b->IsShown());
}
